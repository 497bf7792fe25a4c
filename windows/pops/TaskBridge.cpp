/*
 * Fills the PopSeams callbacks with calls into one TaskManager, so that the pop-ups can use it
 * without including its header. Actions are forwarded directly, while link and talk state is
 * copied out by the Pull callbacks and written back by the Push ones. Connecting again replaces
 * the earlier callbacks.
 */
#include "windows/pops/TaskBridge.h"

#include "platform/engine/Ref.h"
#include "tasks/TaskManager.h"
#include "windows/widgets/PopSeams.h"

void ConnectTaskManager(TaskManager& tasks) {
    // Each callback holds this Ref and tests it first. When it is empty, actions do nothing, tag
    // expansion gives an empty string and a pull leaves the caller's state untouched.
    engine::Ref<TaskManager> t(&tasks);
    PopSeams::OpenLink = [t](const std::string& link) {
        if (t) t->OpenLink(link);
    };
    PopSeams::HandleLink = [t](const std::string& link, const std::string& text) {
        if (t) t->HandleLink(link, text, false, 0);
    };
    PopSeams::ExpandTextTagsShort = [t](const std::string& tag) { return t ? t->ExpandTextTagsShort(tag) : std::string(); };
    PopSeams::ShowTip = [t](const std::string& name) {
        if (t) t->ShowTip(name);
    };
    PopSeams::SendTalkAction = [t] {
        if (t) t->SendTalkAction();
    };
    PopSeams::ContinueAutoTask = [t] {
        if (t) t->ContinueAutoTask();
    };
    PopSeams::PullLinks = [t](PopSeams::LinkState& s) {
        if (!t) return;
        s.itemLinkPending = t->itemLinkPending;
        s.itemLinkText = t->itemLinkText;
        s.nameLinkPending = t->nameLinkPending;
        s.nameLinkText = t->nameLinkText;
    };
    // Just the two pending flags go back; the link texts are read-only for the pop-ups.
    PopSeams::PushLinks = [t](const PopSeams::LinkState& s) {
        if (!t) return;
        t->itemLinkPending = s.itemLinkPending;
        t->nameLinkPending = s.nameLinkPending;
    };
    PopSeams::PullTalk = [t](PopSeams::TalkState& s) {
        if (!t) return;
        s.talkId = static_cast<uint32_t>(t->talkId);
        s.DialogueText = t->DialogueText;
        s.TalkCode = t->TalkCode;
        s.talkShownKind = t->talkShownKind;
        s.talkTagValue = t->talkTagValue;
        s.talkOptions = t->talkOptions;
        s.panelMode = t->panelMode;
        s.followSuspended = t->followSuspended;
        s.followRequested = TaskManager::FollowRequested;
    };
    PopSeams::PushTalk = [t](const PopSeams::TalkState& s) {
        if (!t) return;
        t->talkTagValue = s.talkTagValue;
        t->panelMode = s.panelMode;
        t->followSuspended = s.followSuspended;
        TaskManager::FollowRequested = s.followRequested;
    };
}
