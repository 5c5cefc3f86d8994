/*
 * Downloads a project into the simulated gateway, uploads it again into a fresh project, and
 * compares the two after blanking what the protocol does not carry. Carried() builds a copy in
 * which every uncarried field takes the value of a freshly made project of the same model and port
 * layout. SameCarriedProject passes both the sent and the uploaded project through Carried() and
 * reports the first part or slot that differs. The first test runs the round trip per firmware,
 * model and project, starting a new gateway each time. The second test checks the kNotCarried
 * table and the firmware gate on general-command slaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/GeneralCommand.h"
#include "model/NumberText.h"
#include "model/SubnetProtocol.h"
#include "netservices/EthernetRig.h"
#include "support/ProjectCompare.h"

// Round trips: a project downloaded into the simulated gateway and uploaded again comes
// back the same, field by field, on everything the protocol carries: per firmware gate,
// per model, for the example project and the large one.

namespace {

// Sets the node count to the list's size and fills each entry with the decimal text and the name
// "Node-<n>". Entries past the count are left as they were. Example: {1} gives count 1 and node 0
// = {"1", "Node-1"}. The caller keeps the list within the node array.
void SetNodes(CONFIG& c, const std::vector<int>& slaves) {
    c.m_nNodeCount = static_cast<int>(slaves.size());
    for (std::size_t n = 0; n < slaves.size(); ++n)
        c.m_node[n] = {FormatDecimal(slaves[n]), "Node-" + FormatDecimal(slaves[n])};
}

// What the download and upload do not carry, and why. Carried() below leaves exactly
// these fields out of the comparison.
struct LostField {
    const char* field;
    const char* why;
};
// Carried() does not read this table, and the second test only checks that its entries are
// non-empty. A field newly blanked in Carried() needs a matching row added here by hand.
const LostField kNotCarried[] = {
    {"project state besides bus type, model, layout and PLC addressing", "not project data on the wire"},
    {"Ethernet: DeviceNet address", "another gateway family's value; no packet has it"},
    {"Ethernet: module arrays of the file record", "only a project file holds them"},
    {"modules: the editor's selected blocks", "the editor's state"},
    {"slot 0, and slot 3 of the two-subnet model", "not a subnet of the gateway"},
    {"the parameter blocks of the protocols a subnet does not use", "only the subnet's own protocol travels"},
    {"output pulse time", "its byte carries the status-word flag instead"},
    {"User Config in poll mode: receive mapping, length, character interval, check mode",
     "those bytes carry the poll timing"},
    {"User Config receiving only: response time-out, poll delay, status word, transmission mode",
     "those bytes carry the receive mapping"},
    {"User Config: control mode, character time-out, frame length, automatic transmission, CRC use, "
     "interfaces, valid data length",
     "only the serial line's long subnet frame has them"},
    {"Modbus Master demotion parameters before firmware 1.4", "the demotion frames come with 1.4"},
    {"Modbus commands: response byte swap, check type, index value, command index, frame record",
     "the command frame has no byte for them"},
    {"Modbus commands: an empty bit offset", "the frame carries 0"},
    {"byte counts", "recomputed from function and count after the upload"},
    {"general commands: frame bytes 0..3 and the sum", "the gateway answers 1A 3C s i and its own sum"},
    {"general commands: check type and index value", "their frame has no place for them"},
    {"general commands before firmware 1.3: slave, flags, byte swaps, command index, nodes",
     "the option nibbles come with 1.3: the upload numbers them 1, 2, 3 under node 1"},
    {"record file version", "not sent"},
};

// Blanks, in a copy, what the protocol does not carry: those fields take the values of
// the new project `fresh`.
Project Carried(const Project& p, const Project& fresh, FirmwareVersion firmware) {
    // Works on a copy, so the caller's project is untouched. Both sides of a comparison go through
    // this same function.
    Project c = p;
    // A default state keeps only the four fields copied below, so every other state field compares
    // equal on both sides.
    ProjectState state;
    state.BusType = p.m_State.BusType;
    state.GatewayModel = p.m_State.GatewayModel;
    state.PortLayout = p.m_State.PortLayout;
    state.PlcAddressMode = p.m_State.PlcAddressMode;
    c.m_State = state;
    // The device selection is not compared: the sent project and the open project it is uploaded
    // into each hold their own.
    c.m_Device = {};
    c.m_FieldBus.m_strDeviceNetAddress.clear();
    for (ModuleArray* a : {&c.m_FieldBus.m_nInSize, &c.m_FieldBus.m_nInStart, &c.m_FieldBus.m_nOutSize,
                           &c.m_FieldBus.m_nOutStart, &c.m_FieldBus.m_nRowKind})
        a->fill(0);
    c.m_FieldBus.m_nInCount = c.m_FieldBus.m_nOutCount = c.m_FieldBus.m_nModuleRowCount = 0;
    c.m_Modules.EditInIndex = c.m_Modules.EditOutIndex = 0;

    // Slot 0 and every slot past the model's last slot are replaced wholesale by the fresh
    // project's slot. For the two-subnet model this covers slot 3.
    const int last = p.m_State.LastSlot();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        CONFIG& s = c.m_Config[slot];
        const CONFIG& f = fresh.m_Config[slot];
        if (slot == 0 || slot > last) {
            s = f;
            continue;
        }
        s.m_nFileVersion = f.m_nFileVersion;
        // The protocol flags are read before any block is replaced, so they reflect the project's
        // own protocol choice.
        const bool master = IsModbusMaster(s);
        const bool user = IsUserConfig(s);
        const bool receiveOnly = IsUserConfigReceiveOnly(s);
        // A block for a protocol this subnet does not use takes the fresh value. Only the block of
        // the subnet's own protocol is compared.
        if (!master) s.m_master = f.m_master;
        if (!IsSlave(s)) s.m_slave = f.m_slave;
        if (!IsCustom(s)) s.m_custom = f.m_custom;
        if (!user) s.m_user = f.m_user;
        s.m_master.m_strOutputPulse = f.m_master.m_strOutputPulse;
        s.m_user.m_strOutputPulse = f.m_user.m_strOutputPulse;
        // The demotion parameters are compared only when the firmware has DemotionParams(). Older
        // firmware leaves both sides at the fresh value.
        if (master && !firmware.DemotionParams()) {
            s.m_master.m_strAutoDemotion = f.m_master.m_strAutoDemotion;
            s.m_master.m_strDemotionTimes = f.m_master.m_strDemotionTimes;
            s.m_master.m_strDemotionTime = f.m_master.m_strDemotionTime;
        }
        USERPARAM& u = s.m_user;
        const USERPARAM& fu = f.m_user;
        // In poll mode (user config, not receive-only), the receive-mapping fields are blanked.
        // Receive-only mode instead blanks the poll fields below.
        if (user && !receiveOnly) {
            u.m_strMapAddress = fu.m_strMapAddress;
            u.m_strMapLength = fu.m_strMapLength;
            u.m_strCharInterval = fu.m_strCharInterval;
            u.m_strCheckMode = fu.m_strCheckMode;
        }
        if (receiveOnly) {
            u.m_strRespTimeout = fu.m_strRespTimeout;
            u.m_strPollDelay = fu.m_strPollDelay;
            u.m_strStatusWord = fu.m_strStatusWord;
            u.m_strTransMode = fu.m_strTransMode;
        }
        // Member pointers blank the same set of serial-line fields for every subnet, whatever its
        // protocol.
        for (std::string USERPARAM::*field :
             {&USERPARAM::m_strControlMode, &USERPARAM::m_strCharTimeout, &USERPARAM::m_strFrameLength,
              &USERPARAM::m_strAutoSend, &USERPARAM::m_strAutoSendCycle, &USERPARAM::m_strUseCrc,
              &USERPARAM::m_strCommInterface, &USERPARAM::m_strDebugInterface,
              &USERPARAM::m_strValidDataLength})
            u.*field = fu.*field;

        // Commands at or past CommandsInUse() become fresh, so stale entries beyond the count
        // never cause a difference.
        for (int i = 0; i < kMaxCommands; ++i) {
            INSTRUCTION& cmd = s.m_command[i];
            const INSTRUCTION& fc = f.m_command[i];
            if (i >= s.CommandsInUse()) {
                cmd = fc;
                continue;
            }
            cmd.m_strByteCount = fc.m_strByteCount;
            cmd.m_strCheckType = fc.m_strCheckType;
            cmd.m_strIndexValue = fc.m_strIndexValue;
            // For Modbus Master, the frame record is replaced whole. An empty bit offset is set to
            // "0", so a sent "" and an uploaded "0" compare equal.
            if (master) {
                cmd.m_strRespByteSwap = fc.m_strRespByteSwap;
                cmd.m_strCommandIndex = fc.m_strCommandIndex;
                cmd.m_byFrame = fc.m_byFrame;
                if (cmd.m_strBitOffset.empty()) cmd.m_strBitOffset = "0";
                continue;
            }
            // For general commands, bytes 0 to 3 and byte 62 of the frame are zeroed on both
            // sides, leaving the remaining frame bytes compared.
            for (int b : {0, 1, 2, 3, 62}) cmd.m_byFrame[b] = 0;
            // Without option nibbles, the slave is forced to "1" and the node index to 1 on both
            // sides. The second test relies on this by changing a slave to "1" and comparing under
            // firmware 1.2 and 1.3.
            if (!firmware.OptionNibbles()) {
                cmd.m_strSlaveAddress = "1";
                cmd.m_nNodeIndex = 1;
                cmd.m_strFastOutput = fc.m_strFastOutput;
                cmd.m_strTimeoutAction = fc.m_strTimeoutAction;
                cmd.m_strByteSwap = fc.m_strByteSwap;
                cmd.m_strRespByteSwap = fc.m_strRespByteSwap;
                cmd.m_strCommandIndex = fc.m_strCommandIndex;
            }
        }
        // Before firmware 1.3, a user config that is not receive-only and has commands gets the
        // single node 1 on both sides. Nodes past NodesInUse() then take fresh values.
        if (user && !receiveOnly && s.m_nCommandCount > 0 && !firmware.OptionNibbles()) SetNodes(s, {1});
        for (int n = s.NodesInUse(); n < kMaxNodes; ++n) s.m_node[n] = f.m_node[n];
    }
    return c;
}

::testing::AssertionResult SameCarriedProject(const Project& sent, const Project& uploaded,
                                              FirmwareVersion firmware) {
    // The fresh project matches the sent project's model and layout, so the defaults it supplies
    // fit both sides.
    const auto fresh = ethfix::Fresh(sent.m_State.GatewayModel, sent.m_State.PortLayout);
    const Project a = Carried(sent, *fresh, firmware);
    const Project b = Carried(uploaded, *fresh, firmware);
    // The checks stop at the first difference. A slot failure names the slot number and carries
    // SameConfig's own message.
    if (!(a.m_State == b.m_State)) return ::testing::AssertionFailure() << "project state differs";
    if (!(a.m_FieldBus == b.m_FieldBus)) return ::testing::AssertionFailure() << "Ethernet side differs";
    if (!(a.m_Modules == b.m_Modules)) return ::testing::AssertionFailure() << "modules differ";
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto same = SameConfig(a.m_Config[slot], b.m_Config[slot]);
        if (!same) return ::testing::AssertionFailure() << "slot " << slot << ": " << same.message();
    }
    return ::testing::AssertionSuccess();
}

class EthernetRoundTripTest : public EthernetRig {};

// 4 firmware versions × 2 models × 2 projects gives 16 round trips. SCOPED_TRACE names the
// combination of any failure.
TEST_F(EthernetRoundTripTest, ProjectComesBackThroughTheGatewayPerFirmwareAndModel) {
    struct Fixture {
        const char* name;
        std::unique_ptr<Project> (*make)(int, int);
    } projects[] = {{"example", ethfix::Example}, {"large", ethfix::Large}};
    for (FirmwareVersion firmware :
         {FirmwareVersion{1, 0}, FirmwareVersion{1, 3}, FirmwareVersion{1, 4}, FirmwareVersion{2, 0}}) {
        for (int model : {kModelThreeSubnets, kModelTwoSubnets}) {
            for (const Fixture& p : projects) {
                SCOPED_TRACE(std::string(p.name) +
                             (model == kModelTwoSubnets ? " two-subnet " : " three-subnet ") +
                             std::to_string(firmware.major) + "." + std::to_string(firmware.minor));
                sim::Identity identity;
                identity.deviceType = TypeOf(model);
                identity.firmwareMajor = static_cast<std::uint16_t>(firmware.major);
                identity.firmwareMinor = static_cast<std::uint16_t>(firmware.minor);
                // A new gateway per combination, so no memory or recording carries over from the
                // previous round trip.
                StartGateway(identity);
                auto sent = p.make(model, firmware.PortLayout());
                Select(*sent);
                ASSERT_EQ(Download(*sent), EthernetDownload::Outcome::Completed);

                // The upload starts from whatever project is open, with the same device chosen.
                auto open = ethfix::Fresh();
                // The open project is fresh, so it differs from the sent one. Only its device
                // selection is copied, which the upload needs.
                open->m_Device = sent->m_Device;
                const EthernetUploadResult result = Upload(*open);
                ASSERT_TRUE(result.completed);
                // A successful round trip asks no question.
                EXPECT_TRUE(prompt->asked.empty());
                // The uploaded result is built onto another fresh project, so only what travelled
                // over the wire can come from the sent project.
                const Project uploaded = BuildEthernetUploadedProject(result, *ethfix::Fresh());
                EXPECT_TRUE(SameCarriedProject(*sent, uploaded, firmware));
            }
        }
    }
}

TEST_F(EthernetRoundTripTest, NotCarriedFieldsAreListedWithTheirReasons) {
    // The comparison leaves out exactly what this table names; each row says why.
    for (const LostField& f : kNotCarried) {
        EXPECT_GT(std::string(f.field).size(), 0u);
        EXPECT_GT(std::string(f.why).size(), 0u) << f.field;
    }
    // Below firmware 1.3 a general command's slave comes back as 1: the comparison says so.
    auto sent = ethfix::Large();
    auto changed = std::make_unique<Project>(*sent);
    // Slot 2 command 0's slave becomes "1". Under firmware 1.2, both sides are forced to "1" and
    // match. Under 1.3 the slave is compared, so the projects differ.
    changed->m_Config[2].m_command[0].m_strSlaveAddress = "1";
    EXPECT_TRUE(SameCarriedProject(*sent, *changed, {1, 2}));
    EXPECT_FALSE(SameCarriedProject(*sent, *changed, {1, 3}));
    // And a carried field is never left out.
    changed = std::make_unique<Project>(*sent);
    // A Modbus command's start address is carried at every gate, so even under firmware 1.0 the
    // change shows.
    changed->m_Config[1].m_command[47].m_strStartAddress = "1";
    EXPECT_FALSE(SameCarriedProject(*sent, *changed, {1, 0}));
}

}  // namespace
