/*
 * Registers two field-less components by name, so that layouts can attach them to objects.
 */
#include "windows/options/BlankComponents.h"

#include "platform/ui/layout/UILayout.h"

void BlankComponentA::RegisterLayout() { UILayoutRegistry::AddBehaviour<BlankComponentA>("BlankComponentA"); }

void BlankComponentB::RegisterLayout() { UILayoutRegistry::AddBehaviour<BlankComponentB>("BlankComponentB"); }
