#pragma once
// Connects the pop-ups to the task manager: link actions, tag expansion, tips and the talk action go
// to it, and the link and talk state the pop-ups read is its own.
class TaskManager;

void ConnectTaskManager(TaskManager& tasks);
