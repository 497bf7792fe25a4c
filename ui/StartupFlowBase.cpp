#include "ui/StartupFlowBase.h"

#include "platform/engine/Debug.h"

namespace {
void Missing(const char* step) { engine::Debug::LogWarning(std::string("start-up flow: ") + step + " is not built yet; skipped"); }
}  // namespace

void StartupFlowBase::OnConnected() { Missing("OnConnected"); }
void StartupFlowBase::RequestRoleList() { Missing("RequestRoleList"); }
void StartupFlowBase::NotifyWorldRoot() { Missing("NotifyWorldRoot"); }
void StartupFlowBase::ShowPanels() { Missing("ShowPanels"); }
void StartupFlowBase::ShowOrQueue(bool) { Missing("ShowOrQueue"); }
