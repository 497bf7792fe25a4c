#include "tasks/TaskLayouts.h"

#include "tasks/PlayerContext.h"
#include "tasks/TaskManager.h"

void RegisterTaskLayouts() {
    TaskManager::RegisterLayout();
}
