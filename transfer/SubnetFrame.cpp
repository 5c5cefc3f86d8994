/*
 * Encodes one subnet's configuration into the byte frame written to the gateway, and picks the
 * frame's form from the project. BuildSubnetFrame fills a zeroed buffer: the header with code
 * 0x03, the data length and the slot, then bytes from 3 on by the subnet's protocol name. Shared
 * helpers place the line and poll settings, and a sum goes into the last byte. Fields a protocol
 * does not use stay zero.
 */
#include "transfer/SubnetFrame.h"

#include "model/NumberText.h"
#include "model/ValueText.h"
#include "transfer/DeviceFrame.h"
#include "transfer/FrameCodes.h"

namespace {

enum class Protocol { None, Master, Slave, Custom, User };

// Any protocol name outside the four known gives None, which leaves bytes 3 on at zero apart from
// the extended form's interface byte.
Protocol ProtocolOf(const std::string& name) {
    if (name == ValueText::ModbusMaster) return Protocol::Master;
    if (name == ValueText::ModbusSlave) return Protocol::Slave;
    if (name == ValueText::CustomProtocol) return Protocol::Custom;
    if (name == ValueText::UserConfig) return Protocol::User;
    return Protocol::None;
}

std::uint8_t Byte(std::int64_t value) {
    // Keeps only the low eight bits; e.g. 300 becomes 44.
    return static_cast<std::uint8_t>(value);
}

// The line settings that every parameter block has.
template <typename Block>
void PutLine(std::uint8_t* f, const Block& block) {
    f[4] = FrameCodes::BaudRate(block.m_strBaudRate);
    f[5] = FrameCodes::DataBits(block.m_strDataBits);
    f[6] = FrameCodes::Parity(block.m_strParity);
    f[7] = FrameCodes::StopBits(block.m_strStopBits);
}

// Bytes 10..15 of Modbus Master and User Config in poll mode. Byte 14 carries the
// status-word flag, so the output pulse time never reaches the gateway.
template <typename Block>
void PutPolling(std::uint8_t* f, const Block& block) {
    PutBe16(f + 10, static_cast<std::uint32_t>(ParseDecimal(block.m_strRespTimeout)));
    // The poll delay is sent in units of ten; e.g. 250 gives 25, and any remainder is dropped.
    f[12] = Byte(ParseDecimal(block.m_strPollDelay) / 10);
    f[13] = FrameCodes::OutputMode(block.m_strOutputMode);
    f[14] = FrameCodes::Enabled(block.m_strStatusWord);
    f[15] = Byte(ParseDecimal(block.m_strScanRate));
}

}  // namespace

SubnetFrameForm SubnetFormFor(const ProjectState& state) {
    // Bus type Profibus Adaptive always uses the extended form; other bus types use it only with
    // the extended-parameter flag.
    return state.BusType == kBusTypeProfibusAdaptive || state.ExtendedSubnetParams ? SubnetFrameForm::Extended
                                                                                   : SubnetFrameForm::Normal;
}

ByteVector BuildSubnetFrame(const CONFIG& config, int slot, std::int32_t busType, SubnetFrameForm form) {
    const bool extended = form == SubnetFrameForm::Extended;
    ByteVector frame(extended ? kSubnetFrameExtendedSize : kSubnetFrameNormalSize, 0);
    std::uint8_t* f = frame.data();
    f[0] = 0x03;
    // The length byte counts the bytes between it and the sum: 17 - 3 = 14 for the normal form, 26
    // - 3 = 23 for the extended one.
    f[1] = static_cast<std::uint8_t>(frame.size() - 3);
    f[2] = Byte(slot);

    const bool ownBus = busType == kBusTypeProfinet;
    switch (ProtocolOf(config.m_strProtocol)) {
        case Protocol::Master: {
            const MASTERPARAM& m = config.m_master;
            f[3] = kProtocolMaster;
            PutLine(f, m);
            f[9] = FrameCodes::TransmissionMode(m.m_strTransMode);
            PutPolling(f, m);
            break;
        }
        case Protocol::Slave: {
            const SLAVEPARAM& s = config.m_slave;
            f[3] = kProtocolSlave;
            PutLine(f, s);
            f[8] = Byte(ParseDecimal(s.m_strSlaveAddress));
            f[9] = FrameCodes::TransmissionMode(s.m_strTransMode);
            f[12] = FrameCodes::ByteSwap(s.m_strByteSwap);
            f[14] = FrameCodes::Enabled(s.m_strStatusWord);
            break;
        }
        case Protocol::Custom: {
            const CUSTOMPARAM& c = config.m_custom;
            f[3] = kProtocolCustom;
            PutLine(f, c);
            f[12] = FrameCodes::ByteSwap(c.m_strByteSwap);
            f[14] = FrameCodes::Enabled(c.m_strStatusWord);
            break;
        }
        case Protocol::User: {
            const USERPARAM& u = config.m_user;
            // Receive-only mode is honoured only on bus type kBusTypeProfinet; elsewhere User
            // Config is always sent as poll code 3.
            const bool receiveOnly = ownBus && u.m_strCommMode == ValueText::ReceivingOnlyMode;
            f[3] = receiveOnly ? kProtocolUserReceiveOnly : kProtocolUserPoll;
            PutLine(f, u);
            f[9] = FrameCodes::TransmissionMode(u.m_strTransMode);
            if (ownBus) PutPolling(f, u);
            if (receiveOnly) {
                // Receive-only reuses bytes 8..15, overwriting the poll values that PutPolling
                // just wrote to 10..12 and 14; bytes 13 and 15 keep the output mode and scan rate.
                PutBe16(f + 8, static_cast<std::uint32_t>(ParseHex(u.m_strMapAddress)));
                PutBe16(f + 10, static_cast<std::uint32_t>(ParseDecimal(u.m_strCharInterval)));
                f[12] = FrameCodes::CheckMode(u.m_strCheckMode);
                f[14] = Byte(ParseDecimal(u.m_strMapLength));
            }
            if (extended) {
                f[16] = u.m_strControlMode == ValueText::NumberOfBytes ? 1 : 0;
                f[18] = Byte(ParseDecimal(u.m_strCharTimeout));
                f[19] = Byte(ParseDecimal(u.m_strFrameLength));
                f[20] = FrameCodes::Enabled(u.m_strAutoSend);
                PutBe16(f + 21, static_cast<std::uint32_t>(ParseDecimal(u.m_strAutoSendCycle)));
                f[23] = FrameCodes::Enabled(u.m_strUseCrc);
            }
            break;
        }
        case Protocol::None:
            break;
    }
    // Byte 24 is written for every protocol and always reads the User Config interface setting,
    // whatever the subnet's protocol.
    if (extended) f[24] = config.m_user.m_strCommInterface == ValueText::Rs232 ? 1 : 0;
    // The sum covers every byte before it, header included.
    frame.back() = FrameSum(ByteView(frame).first(frame.size() - 1));
    return frame;
}
