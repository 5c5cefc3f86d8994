// TEMPORARY STUB - delete at merge: the real "*.chg" reader and writer replace it.
// It stores the same data in a private layout so that load and save can run end
// to end before the real format lands. Nothing outside this file depends on its bytes.
#include <cstring>

#include "model/ProjectFile.h"

namespace {

// sizeof counts the terminating NUL, so that byte is written and compared too.
constexpr char kMagic[] = "BRACKWELL-STUB-1";

// Appends little-endian int32 values, texts prefixed by their byte length, and raw bytes.
struct Out {
    std::vector<std::uint8_t> bytes;
    void Int(std::int32_t v) {
        // For example, 0x01020304 is written as the bytes 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
    void Text(std::string& s) {
        Int(static_cast<std::int32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Raw(std::uint8_t* p, std::size_t n) { bytes.insert(bytes.end(), p, p + n); }
};

// Reads what Out writes. After the first shortfall ok stays false and every later call returns
// without touching its output.
struct In {
    const std::vector<std::uint8_t>& bytes;
    std::size_t pos = 0;
    bool ok = true;
    void Int(std::int32_t& v) {
        // Checking by subtraction cannot wrap, because pos never passes the end of the buffer.
        if (!ok || bytes.size() - pos < 4) {
            ok = false;
            return;
        }
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{bytes[pos++]} << (8 * i);
        v = static_cast<std::int32_t>(u);
    }
    void Text(std::string& s) {
        std::int32_t n = 0;
        Int(n);
        // A negative length or one longer than the remaining bytes fails the read.
        if (!ok || n < 0 || bytes.size() - pos < static_cast<std::size_t>(n)) {
            ok = false;
            return;
        }
        s.assign(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos) + n);
        pos += static_cast<std::size_t>(n);
    }
    void Raw(std::uint8_t* p, std::size_t n) {
        if (!ok || bytes.size() - pos < n) {
            ok = false;
            return;
        }
        std::memcpy(p, bytes.data() + pos, n);
        pos += n;
    }
};

// The same walk serves writing (Out) and reading (In), so the field order matches on both sides by
// construction.
template <class A>
void Visit(A& a, CONFIG& c) {
    a.Text(c.m_strProtocol);
    for (std::string* s :
         {&c.m_master.m_strBaudRate, &c.m_master.m_strDataBits, &c.m_master.m_strParity,
          &c.m_master.m_strStopBits, &c.m_master.m_strTransMode, &c.m_master.m_strRespTimeout,
          &c.m_master.m_strPollDelay, &c.m_master.m_strOutputMode, &c.m_master.m_strOutputPulse,
          &c.m_master.m_strScanRate, &c.m_master.m_strStatusWord, &c.m_master.m_strAutoDemotion,
          &c.m_master.m_strDemotionTimes, &c.m_master.m_strDemotionTime})
        a.Text(*s);
    for (std::string* s : {&c.m_slave.m_strBaudRate, &c.m_slave.m_strDataBits, &c.m_slave.m_strParity,
                           &c.m_slave.m_strStopBits, &c.m_slave.m_strSlaveAddress, &c.m_slave.m_strTransMode,
                           &c.m_slave.m_strStatusWord, &c.m_slave.m_strByteSwap, &c.m_slave.m_strReserved1,
                           &c.m_slave.m_strReserved2, &c.m_slave.m_strReserved3})
        a.Text(*s);
    for (std::string* s :
         {&c.m_custom.m_strBaudRate, &c.m_custom.m_strDataBits, &c.m_custom.m_strParity,
          &c.m_custom.m_strStopBits, &c.m_custom.m_strStatusWord, &c.m_custom.m_strByteSwap,
          &c.m_custom.m_strReserved1, &c.m_custom.m_strReserved2, &c.m_custom.m_strReserved3})
        a.Text(*s);
    USERPARAM& u = c.m_user;
    for (std::string* s :
         {&u.m_strBaudRate,      &u.m_strDataBits,       &u.m_strParity,          &u.m_strStopBits,
          &u.m_strTransMode,     &u.m_strRespTimeout,    &u.m_strPollDelay,       &u.m_strOutputMode,
          &u.m_strOutputPulse,   &u.m_strScanRate,       &u.m_strControlMode,     &u.m_strCharTimeout,
          &u.m_strFrameLength,   &u.m_strAutoSend,       &u.m_strAutoSendCycle,   &u.m_strUseCrc,
          &u.m_strCommInterface, &u.m_strDebugInterface, &u.m_strValidDataLength, &u.m_strCommMode,
          &u.m_strCharInterval,  &u.m_strCheckMode,      &u.m_strStatusWord,      &u.m_strMapAddress,
          &u.m_strMapLength,     &u.m_strReserved1,      &u.m_strReserved2,       &u.m_strReserved3})
        a.Text(*s);
    a.Int(c.m_nNodeCount);
    a.Int(c.m_nCommandCount);
    // Counts outside their tables become -1 and the arrays are skipped. ReadProjectFile treats
    // that -1 as a malformed file.
    if (c.m_nNodeCount < 0 || c.m_nNodeCount > kMaxNodes || c.m_nCommandCount < 0 ||
        c.m_nCommandCount > kMaxCommands) {
        c.m_nNodeCount = c.m_nCommandCount = -1;
        return;
    }
    // Only the nodes and commands in use are stored.
    for (int i = 0; i < c.m_nNodeCount; ++i) {
        a.Text(c.m_node[i].m_strAddress);
        a.Text(c.m_node[i].m_strName);
    }
    for (int i = 0; i < c.m_nCommandCount; ++i) {
        INSTRUCTION& k = c.m_command[i];
        for (std::string* s :
             {&k.m_strSlaveAddress, &k.m_strFunctionCode, &k.m_strStartAddress, &k.m_strDataCount,
              &k.m_strMappingAddress, &k.m_strBitOffset, &k.m_strByteCount, &k.m_strByteSwap,
              &k.m_strRespByteSwap, &k.m_strCheckType, &k.m_strScanType, &k.m_strFastOutput,
              &k.m_strIndexValue, &k.m_strCommandIndex, &k.m_strTimeoutAction, &k.m_strReserved1,
              &k.m_strReserved2, &k.m_strReserved3})
            a.Text(*s);
        a.Int(k.m_nNodeIndex);
        // The frame is stored at its full fixed size.
        a.Raw(k.m_byFrame.data(), k.m_byFrame.size());
    }
}

template <class A>
void Visit(A& a, FIELDBUS& f) {
    for (std::string* s :
         {&f.m_strBusName, &f.m_strDeviceNetAddress, &f.m_strInputBytes, &f.m_strOutputBytes, &f.m_strIpMode,
          &f.m_strIpAddress, &f.m_strSubnetMask, &f.m_strGateway, &f.m_strDns1, &f.m_strDns2})
        a.Text(*s);
    // Every module entry is stored, whatever the row count.
    for (int i = 0; i < kModuleEntries; ++i) {
        a.Int(f.m_nInStart[i]);
        a.Int(f.m_nOutStart[i]);
        a.Int(f.m_nInSize[i]);
        a.Int(f.m_nOutSize[i]);
        a.Int(f.m_nRowKind[i]);
    }
    a.Int(f.m_nModuleRowCount);
    a.Int(f.m_nInCount);
    a.Int(f.m_nOutCount);
}

}  // namespace

std::vector<std::uint8_t> WriteProjectFile(const ProjectFileImage& image) {
    // Visit takes non-const references and may overwrite counts, so it works on a copy of the
    // image.
    ProjectFileImage copy = image;
    Out out;
    out.bytes.assign(kMagic, kMagic + sizeof kMagic);
    // Any layout other than 2 is stored as 1.
    std::int32_t layout = copy.PortLayout == 2 ? 2 : 1;
    // Bit 0 holds DataFilterMode and bit 1 ExtendedSubnetParams, so with both on the value is 3.
    std::int32_t flags = (copy.DataFilterMode ? 1 : 0) | (copy.ExtendedSubnetParams ? 2 : 0);
    out.Int(layout);
    out.Int(copy.BusType);
    out.Int(copy.GatewayModel);
    out.Int(flags);
    Visit(out, copy.fieldBus);
    for (CONFIG& c : copy.config) Visit(out, c);
    return out.bytes;
}

ProjectFileReadResult ReadProjectFile(const std::vector<std::uint8_t>& bytes) {
    ProjectFileReadResult result;
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        result.error = "not a stub project file";
        return result;
    }
    In in{bytes, sizeof kMagic};
    LoadedProject& p = result.project;
    std::int32_t flags = 0;
    in.Int(p.PortLayout);
    in.Int(p.BusType);
    in.Int(p.GatewayModel);
    in.Int(flags);
    Visit(in, p.fieldBus);
    for (CONFIG& c : p.config) {
        Visit(in, c);
        // A single CONFIG with rejected counts refuses the whole file.
        if (c.m_nNodeCount < 0) in.ok = false;
    }
    // The data must end exactly at the last field; trailing bytes are refused here.
    if (!in.ok || in.pos != bytes.size()) {
        result.error = "truncated or malformed stub project file";
        // The project is cleared so that a refused file leaves no partial data in the result.
        result.project = {};
        return result;
    }
    // This layout stores no version, so a fixed value is used.
    p.LoadedConfigVersion = 300;
    // The flags are always stored here, so both optionals are always set.
    p.DataFilterMode = (flags & 1) != 0;
    p.ExtendedSubnetParams = (flags & 2) != 0;
    result.ok = true;
    return result;
}
