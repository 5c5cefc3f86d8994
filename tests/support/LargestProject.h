#pragma once

#include "model/ProjectFile.h"

// The largest project the editor allows: three subnets with 48 nodes and 48
// User Config commands each (full frame records), every text filled, and 32 modules.
ProjectFileImage LargestProjectImage();
