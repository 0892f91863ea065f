/*
 * Deactivates the whole object, so its other components go inactive with it.
 */
#include "game/shell/OnlyEditor.h"

#include "engine/core/Object.h"

void OnlyEditor::OnCreate() { GetObject().SetActive(false); }
