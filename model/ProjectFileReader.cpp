#include <array>
#include <string>

#include "model/ArchiveReader.h"
#include "model/ProjectFile.h"

namespace {

constexpr std::array<ArchiveClass, 2> kRecordClasses = {kFieldBusClass, kConfigClass};

// Bounds on counts read from a file; entries beyond the tables would overrun them.
constexpr std::int32_t kMaxModuleCount = kModuleEntries;
constexpr std::int32_t kMinModuleRows = 1;
constexpr std::int32_t kMaxModuleRowCount = 33;

bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

class ProjectFileParser {
public:
    ProjectFileParser(std::span<const std::uint8_t> bytes, ProjectFileListener* listener)
        : m_ar(bytes), m_listener(listener) {}

    ProjectFileReadResult Read() {
        ProjectFileReadResult result;
        ReadAll(result.project);
        if (!m_ar.ok()) {
            result.error = m_ar.error();
            return result;
        }
        result.ok = true;
        result.trailingBytes = m_ar.Remaining();
        return result;
    }

private:
    void ReadAll(LoadedProject& project) {
        Scope("", "header");
        const std::int32_t first = m_ar.Int();
        if (!m_ar.ok()) return;
        if (first < kLayoutMarker) {
            Report("BusType", first);
            project.PortLayout = 1;
            project.BusType = first;
        } else {
            Report("LayoutMarker", first);
            project.PortLayout = 2;
            project.BusType = Int("BusType");
        }

        Scope("", "fieldbus");
        if (!RecordTag(kFieldBusClass)) return;
        ReadFieldBus(project.fieldBus);

        for (int slot = 0; slot < kSlotCount && m_ar.ok(); ++slot) {
            Scope("", "config", slot);
            if (!RecordTag(kConfigClass)) return;
            ReadConfig(project.config[slot], project);
        }
    }

    bool RecordTag(const ArchiveClass& expected) {
        const ArchiveClass* cls = m_ar.ObjectTag(kRecordClasses);
        if (cls == nullptr) return false;
        if (cls->name != expected.name) {
            m_ar.Fail("record of the wrong class");
            return false;
        }
        if (m_listener) {
            const std::uint16_t tag = m_ar.LastTag();
            const std::string name(cls->name);
            m_listener->Tag(m_prefix + "tag",
                            tag == ArchiveTag::NewClass
                                ? "new class " + name + " schema " + std::to_string(cls->schema)
                                : "class " + std::to_string(tag & ~ArchiveTag::ClassFlag) + " " + name);
        }
        return true;
    }

    void ReadFieldBus(FIELDBUS& f) {
        Text("m_strBusName", f.m_strBusName);
        Text("m_strDeviceNetAddress", f.m_strDeviceNetAddress);
        Text("m_strInputBytes", f.m_strInputBytes);
        Text("m_strOutputBytes", f.m_strOutputBytes);
        Text("m_strIpMode", f.m_strIpMode);
        Text("m_strIpAddress", f.m_strIpAddress);
        Text("m_strSubnetMask", f.m_strSubnetMask);
        Text("m_strGateway", f.m_strGateway);
        Text("m_strDns1", f.m_strDns1);
        Text("m_strDns2", f.m_strDns2);
        const std::string record = m_prefix;
        for (int i = 0; i < kModuleEntries && m_ar.ok(); ++i) {
            Scope(record, "module", i);
            f.m_nInStart[i] = Int("m_nInStart");
            f.m_nOutStart[i] = Int("m_nOutStart");
            f.m_nInSize[i] = Int("m_nInSize");
            f.m_nOutSize[i] = Int("m_nOutSize");
            f.m_nRowKind[i] = Int("m_nRowKind");
        }
        Restore(record);
        f.m_nModuleRowCount = Int("m_nModuleRowCount");
        f.m_nInCount = Int("m_nInCount");
        f.m_nOutCount = Int("m_nOutCount");
        if (!m_ar.ok()) return;
        if (!InRange(f.m_nModuleRowCount, kMinModuleRows, kMaxModuleRowCount)) {
            m_ar.Fail("module row count out of range");
        } else if (!InRange(f.m_nInCount, 0, kMaxModuleCount) ||
                   !InRange(f.m_nOutCount, 0, kMaxModuleCount)) {
            m_ar.Fail("module count out of range");
        }
    }

    void ReadConfig(CONFIG& c, LoadedProject& project) {
        const std::int32_t version = Int("version");
        // Compared unsigned: a negative version counts as the newest layout.
        const auto v = static_cast<std::uint32_t>(version);
        const bool v100 = v >= 100;
        const bool v200 = v >= 200;
        const bool v300 = v >= 300;
        c.m_nFileVersion = version;
        project.LoadedConfigVersion = version;
        project.GatewayModel = v300 ? Int("GatewayModel") : 0;
        // Only the two models exist; any other value would leave tree and rules disagreeing.
        if (project.GatewayModel != 0 && project.GatewayModel != 1) m_ar.Fail("gateway model out of range");

        Text("m_strProtocol", c.m_strProtocol);
        const std::string record = m_prefix;

        Scope(record, "m_master");
        MASTERPARAM& m = c.m_master;
        Text("m_strBaudRate", m.m_strBaudRate);
        Text("m_strDataBits", m.m_strDataBits);
        Text("m_strParity", m.m_strParity);
        Text("m_strStopBits", m.m_strStopBits);
        Text("m_strTransMode", m.m_strTransMode);
        Text("m_strRespTimeout", m.m_strRespTimeout);
        Text("m_strPollDelay", m.m_strPollDelay);
        Text("m_strOutputMode", m.m_strOutputMode);
        Text("m_strOutputPulse", m.m_strOutputPulse);
        Text("m_strScanRate", m.m_strScanRate);
        if (v200) {
            Text("m_strStatusWord", m.m_strStatusWord);
            Text("m_strAutoDemotion", m.m_strAutoDemotion);
            Text("m_strDemotionTimes", m.m_strDemotionTimes);
            Text("m_strDemotionTime", m.m_strDemotionTime);
        }

        Scope(record, "m_slave");
        SLAVEPARAM& s = c.m_slave;
        Text("m_strBaudRate", s.m_strBaudRate);
        Text("m_strDataBits", s.m_strDataBits);
        Text("m_strParity", s.m_strParity);
        Text("m_strStopBits", s.m_strStopBits);
        Text("m_strSlaveAddress", s.m_strSlaveAddress);
        Text("m_strTransMode", s.m_strTransMode);
        if (v200) {
            Text("m_strStatusWord", s.m_strStatusWord);
            Text("m_strByteSwap", s.m_strByteSwap);
            Text("m_strReserved1", s.m_strReserved1);
            Text("m_strReserved2", s.m_strReserved2);
            Text("m_strReserved3", s.m_strReserved3);
        }

        Scope(record, "m_user");
        USERPARAM& u = c.m_user;
        Text("m_strBaudRate", u.m_strBaudRate);
        Text("m_strDataBits", u.m_strDataBits);
        Text("m_strParity", u.m_strParity);
        Text("m_strStopBits", u.m_strStopBits);
        Text("m_strControlMode", u.m_strControlMode);
        Text("m_strCharTimeout", u.m_strCharTimeout);
        Text("m_strFrameLength", u.m_strFrameLength);
        Text("m_strAutoSend", u.m_strAutoSend);
        Text("m_strAutoSendCycle", u.m_strAutoSendCycle);
        Text("m_strUseCrc", u.m_strUseCrc);
        Text("m_strCommInterface", u.m_strCommInterface);
        Text("m_strDebugInterface", u.m_strDebugInterface);
        Text("m_strValidDataLength", u.m_strValidDataLength);
        Text("m_strCommMode", u.m_strCommMode);
        Text("m_strCharInterval", u.m_strCharInterval);
        Text("m_strCheckMode", u.m_strCheckMode);
        if (v200) {
            Text("m_strStatusWord", u.m_strStatusWord);
            Text("m_strMapAddress", u.m_strMapAddress);
            Text("m_strMapLength", u.m_strMapLength);
            Text("m_strReserved1", u.m_strReserved1);
            Text("m_strReserved2", u.m_strReserved2);
            Text("m_strReserved3", u.m_strReserved3);
        }

        Scope(record, "m_custom");
        CUSTOMPARAM& cu = c.m_custom;
        Text("m_strBaudRate", cu.m_strBaudRate);
        Text("m_strDataBits", cu.m_strDataBits);
        Text("m_strParity", cu.m_strParity);
        Text("m_strStopBits", cu.m_strStopBits);
        if (v200) {
            Text("m_strStatusWord", cu.m_strStatusWord);
            Text("m_strByteSwap", cu.m_strByteSwap);
            Text("m_strReserved1", cu.m_strReserved1);
            Text("m_strReserved2", cu.m_strReserved2);
            Text("m_strReserved3", cu.m_strReserved3);
        }

        Restore(record);
        c.m_nNodeCount = Int("m_nNodeCount");
        c.m_nCommandCount = Int("m_nCommandCount");
        if (!m_ar.ok()) return;
        if (!InRange(c.m_nNodeCount, 0, kMaxNodes)) {
            m_ar.Fail("node count out of range");
            return;
        }
        if (!InRange(c.m_nCommandCount, 0, kMaxCommands)) {
            m_ar.Fail("command count out of range");
            return;
        }

        for (int i = 0; i < c.m_nNodeCount && m_ar.ok(); ++i) {
            Scope(record, "m_node", i);
            Text("m_strAddress", c.m_node[i].m_strAddress);
            Text("m_strName", c.m_node[i].m_strName);
        }
        for (int i = 0; i < c.m_nCommandCount && m_ar.ok(); ++i) {
            Scope(record, "m_command", i);
            ReadCommand(c.m_command[i], v);
        }

        Restore(record);
        if (v100) {
            project.DataFilterMode = Int("DataFilterMode") != 0;
            project.ExtendedSubnetParams = Int("ExtendedSubnetParams") != 0;
            Scope(record, "m_user");
            Text("m_strTransMode", u.m_strTransMode);
            Text("m_strRespTimeout", u.m_strRespTimeout);
            Text("m_strPollDelay", u.m_strPollDelay);
            Text("m_strOutputMode", u.m_strOutputMode);
            Text("m_strOutputPulse", u.m_strOutputPulse);
            Text("m_strScanRate", u.m_strScanRate);
        }
    }

    void ReadCommand(INSTRUCTION& c, std::uint32_t version) {
        Text("m_strSlaveAddress", c.m_strSlaveAddress);
        Text("m_strFunctionCode", c.m_strFunctionCode);
        Text("m_strStartAddress", c.m_strStartAddress);
        Text("m_strDataCount", c.m_strDataCount);
        Text("m_strMappingAddress", c.m_strMappingAddress);
        Text("m_strBitOffset", c.m_strBitOffset);
        Text("m_strByteCount", c.m_strByteCount);
        Text("m_strByteSwap", c.m_strByteSwap);
        Text("m_strCheckType", c.m_strCheckType);
        Text("m_strScanType", c.m_strScanType);
        c.m_nNodeIndex = Int("m_nNodeIndex");
        if (version >= 200) {
            Text("m_strCommandIndex", c.m_strCommandIndex);
            Text("m_strIndexValue", c.m_strIndexValue);
            Text("m_strFastOutput", c.m_strFastOutput);
            Text("m_strTimeoutAction", c.m_strTimeoutAction);
            Text("m_strRespByteSwap", c.m_strRespByteSwap);
            Text("m_strReserved1", c.m_strReserved1);
            Text("m_strReserved2", c.m_strReserved2);
            Text("m_strReserved3", c.m_strReserved3);
        }
        if (version >= 100) {
            m_ar.Bytes(c.m_byFrame);
            if (m_listener && m_ar.ok()) m_listener->Bytes(m_prefix + "m_byFrame", c.m_byFrame);
        }
    }

    // Paths are only built when someone listens.
    void Scope(const std::string& base, const char* name, int index = -1) {
        if (!m_listener) return;
        // Appended piece by piece: GCC 12 warns falsely on string operator+ at -O3.
        m_prefix.assign(base);
        m_prefix.append(name);
        if (index >= 0) {
            m_prefix.append(1, '[');
            m_prefix.append(std::to_string(index));
            m_prefix.append(1, ']');
        }
        m_prefix.append(1, '.');
    }
    void Restore(const std::string& prefix) {
        if (m_listener) m_prefix = prefix;
    }
    void Report(const char* name, std::int32_t value) {
        if (m_listener) m_listener->Int(m_prefix + name, value);
    }
    std::int32_t Int(const char* name) {
        const std::int32_t value = m_ar.Int();
        if (m_ar.ok()) Report(name, value);
        return value;
    }
    void Text(const char* name, std::string& out) {
        out = m_ar.Text();
        if (m_listener && m_ar.ok()) m_listener->Text(m_prefix + name, out);
    }

    ArchiveReader m_ar;
    ProjectFileListener* m_listener;
    std::string m_prefix;
};

}  // namespace

ProjectFileReadResult ReadProjectFile(std::span<const std::uint8_t> bytes, ProjectFileListener* listener) {
    return ProjectFileParser(bytes, listener).Read();
}
