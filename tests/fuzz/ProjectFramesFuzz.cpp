// The frames a download builds from an opened project: each subnet's parameters in both
// forms, its demotion parameters, its Modbus and general commands, their batches, and
// the Ethernet parameter block with the PROFINET modules.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzProject.h"
#include "model/GeneralCommand.h"
#include "transfer/BatchPacker.h"
#include "transfer/CommandFrame.h"
#include "transfer/ConfigPacket.h"
#include "transfer/DemotionPackets.h"
#include "transfer/DemotionParams.h"
#include "transfer/ParameterBlock.h"
#include "transfer/SubnetFrame.h"
#include "transfer/UserCommandFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<Project> project = LoadFuzzProject({data, size});
    if (!project) return 0;
    const ProjectState& state = project->m_State;

    BatchPacker packer;
    // Slots are counted from 1, and LastSlot itself is included.
    for (int slot = 1; slot <= state.LastSlot(); ++slot) {
        CONFIG& config = project->m_Config[slot];
        for (const SubnetFrameForm form : {SubnetFrameForm::Normal, SubnetFrameForm::Extended}) {
            packer.Add(BuildSubnetFrame(config, slot, state.BusType, form));
            // Each form is built with the project's own bus type and again with the PROFINET one,
            // so both paths run whatever the file says.
            packer.Add(BuildSubnetFrame(config, slot, kBusTypeProfinet, form));
        }
        packer.Add(BuildDemotionFrame(config, slot));
        // Only the run matters; the request is not batched.
        BuildDemotionRequest(config, slot);
        // General commands get their own count, from 1, separate from the index i.
        int general = 0;
        // The clamp keeps a count from the file inside the command table: a negative count runs no
        // loop, and a larger one stops at kMaxCommands.
        for (int i = 0; i < std::clamp(config.m_nCommandCount, 0, kMaxCommands); ++i) {
            INSTRUCTION& command = config.m_command[i];
            if (IsGeneralCommand(command)) {
                // The command's stored frame is rebuilt in place, then added with its option
                // nibbles.
                RebuildUserCommandFrame(command.m_byFrame, slot, ++general);
                packer.Add(WithOptionNibbles(command.m_byFrame, command));
            } else {
                packer.Add(BuildCommandFrame(command, slot, i));
            }
        }
    }
    // Every packet the packer makes must fit the batch limit.
    for (const ByteVector& packet : packer.Finish())
        if (packet.size() > kBatchLimit) __builtin_trap();

    if (const auto block = BuildParameterBlock(project->m_FieldBus, project->m_Modules)) {
        // The block must decode from its own encoding to an equal block.
        const auto decoded = ParameterBlock::Decode(block->Encode(PKT_CONFIG_WRITE), PKT_CONFIG_WRITE);
        if (!decoded || !(*decoded == *block)) __builtin_trap();
    }
    return 0;
}
