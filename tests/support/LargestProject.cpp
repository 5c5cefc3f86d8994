/*
 * Builds a project file image at the editor's size limits. Every module slot is filled, and in
 * each subnet slot from 1 up every node and command entry is populated. The module layout numbers
 * come from ModuleTable and are copied into the field-bus record, so the image matches how the
 * table computes starts, sizes and counts.
 */
#include "LargestProject.h"

#include <string>

#include "model/ModuleTable.h"
#include "model/ProjectState.h"

namespace {

// Makes each command of a slot distinct. The slave address is i+1, the function code 101+i, the
// index value i and the command index 100+i. Frame byte b is slot*64+i+b cut to 8 bits, so slot 2,
// i 3, b 0 gives 131.
void FillCommand(INSTRUCTION& c, int slot, int i) {
    c.m_strSlaveAddress = std::to_string(i + 1);
    c.m_strFunctionCode = std::to_string(101 + i);
    c.m_strStartAddress = "65535";
    c.m_strDataCount = "125";
    c.m_strMappingAddress = "4000";
    c.m_strBitOffset = "";
    c.m_strByteCount = "250";
    c.m_strByteSwap = "No Swap";
    c.m_strRespByteSwap = "No Swap";
    c.m_strCheckType = "CRC";
    c.m_strScanType = "Fast Scan";
    c.m_nNodeIndex = i + 1;
    for (int b = 0; b < kFrameSize; ++b) c.m_byFrame[b] = static_cast<std::uint8_t>(slot * 64 + i + b);
    c.m_strFastOutput = "Disable";
    c.m_strIndexValue = std::to_string(i);
    c.m_strCommandIndex = std::to_string(100 + i);
    c.m_strTimeoutAction = "Hold";
}

}  // namespace

ProjectFileImage LargestProjectImage() {
    ProjectFileImage image;
    image.PortLayout = 0;
    image.BusType = kBusTypeProfinet;
    image.GatewayModel = kModelThreeSubnets;

    ModuleTable modules;
    // Adds kMaxModules entries of kind ModuleInputOutput, each with the value 32.
    for (int m = 0; m < kMaxModules; ++m) modules.Add(ModuleInputOutput, 32);
    FIELDBUS& f = image.fieldBus;
    // The whole field-bus record is replaced first, so the layout fields assigned after it are not
    // overwritten.
    f = FIELDBUS{
        "EtherNet/IP",   "63",      "1024",   "1024", "Manually Assign", "192.168.100.100", "255.255.255.0",
        "192.168.100.1", "8.8.8.8", "8.8.4.4"};
    f.m_nInStart = modules.InStart;
    f.m_nInSize = modules.InSize;
    f.m_nOutStart = modules.OutStart;
    f.m_nOutSize = modules.OutSize;
    f.m_nRowKind = modules.RowKind;
    f.m_nInCount = modules.InCount;
    f.m_nOutCount = modules.OutCount;
    f.m_nModuleRowCount = modules.RowCount;

    // Slot 0 stays as the image left it, and only slots 1 to kSlotCount-1 get subnet contents.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        CONFIG& c = image.config[slot];
        c.m_strProtocol = "User Config";
        c.m_master = {"115200", "8",    "None", "1",      "RTU",    "1000", "100",
                      "Cycle",  "1000", "10",   "Enable", "Enable", "3",    "10000"};
        c.m_slave = {"115200", "8", "None", "1", "1", "RTU", "Disable", "No Swap", "", "", ""};
        c.m_custom = {"115200", "8", "None", "1", "Disable", "No Swap", "", "", ""};
        c.m_user = {"115200",
                    "8",
                    "Even",
                    "2",
                    "RTU",
                    "1000",
                    "100",
                    "Cycle",
                    "1000",
                    "10",
                    "Number of bytes",
                    "10",
                    "255",
                    "Enable",
                    "1000",
                    "Enable",
                    "RS485",
                    "RS232",
                    "Enable",
                    "Poll Mode",
                    "10",
                    "CRC Check",
                    "Enable",
                    "0",
                    "128",
                    "",
                    "",
                    ""};
        // Both counts are set to their maxima, so every filled node and command entry counts as in
        // use.
        c.m_nNodeCount = kMaxNodes;
        c.m_nCommandCount = kMaxCommands;
        for (int i = 0; i < kMaxNodes; ++i) {
            c.m_node[i] = {std::to_string(i + 1), "Node-" + std::to_string(i + 1)};
        }
        for (int i = 0; i < kMaxCommands; ++i) FillCommand(c.m_command[i], slot, i);
    }
    return image;
}
