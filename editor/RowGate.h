#pragma once

#include "editor/EditTarget.h"
#include "model/Project.h"

// Whether a click on the target's value cell may open an in-place editor.
// pulseOutput is the view's flag as the last page fill or commit left it.
// The Ethernet page opens no editor (its PROFINET row runs a dialog instead).
bool RowOpensEditor(const Project& project, const EditTarget& target, bool pulseOutput);
