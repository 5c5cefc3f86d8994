#pragma once

#include "model/Project.h"
#include "transfer/SubnetFrame.h"
#include "transfer/UploadTables.h"

// Decodes what an upload read into a project that was just reset for it: the
// bus type (the gateway type minus one), the parameters of every subnet whose
// record came in (read in `form`), and the Modbus Master commands with their
// nodes, the distinct slave addresses in order of first appearance. Only what the
// gateway's frames carry is written: fields a protocol or form does not send keep
// their new-project values. General commands are left to the caller, whose rules
// differ between the serial and the Ethernet upload.
void ApplyUploadedConfig(const UploadTables& tables, SubnetFrameForm form, Project& project);
