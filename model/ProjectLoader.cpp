#include "model/ProjectLoader.h"

#include <cstdint>
#include <limits>

#include "model/NumberText.h"
#include "model/RecordFields.h"
#include "model/ValueText.h"

namespace {

// Named texts: assigning std::string objects (not literals) also keeps GCC 12's
// -O3 -Wrestrict false positive away.
const std::string kDefaultDemotionTimes = "3";
const std::string kDefaultDemotionTime = "10000";
const std::string kReceiveOnlyLength = "128";
const std::string kOneByte = "1";
const std::string kTwoBytes = "2";

// The load takes a file older than the extended layout as the reader left it,
// members that it lacks included (empty texts, zero frames). The members added
// with the extended layout keep their live values unless the file stores them.
bool LoadTakes(std::uint32_t since, std::int32_t version) {
    return since < LayoutVersion::Extended || Field::Stores(since, version);
}

// Copies the members a field table describes from a loaded record into a live one.
class RecordCopier {
public:
    explicit RecordCopier(std::int32_t version = Field::kUnversioned) : m_version(version) {}

    template <class Fields, class R>
    void Walk(const Fields& fields, R& to, const R& from) const {
        Field::ForEach(fields, [&](const auto& entry) { Copy(entry, to, from); });
    }

private:
    template <class R>
    void Copy(const Field::TextEntry<R>& entry, R& to, const R& from) const {
        if (LoadTakes(entry.since, m_version)) to.*entry.member = from.*entry.member;
    }
    template <class R>
    void Copy(const Field::IntEntry<R>& entry, R& to, const R& from) const {
        to.*entry.member = from.*entry.member;
    }
    template <class R, std::size_t N>
    void Copy(const Field::BytesEntry<R, N>& entry, R& to, const R& from) const {
        if (LoadTakes(entry.since, m_version)) to.*entry.member = from.*entry.member;
    }
    template <class R, class Sub, class Fields>
    void Copy(const Field::RecordEntry<R, Sub, Fields>& entry, R& to, const R& from) const {
        Walk(*entry.table, to.*entry.member, from.*entry.member);
    }
    // Entries beyond the loaded count are not part of the file and stay as they are.
    template <class R, class Element, std::size_t N, class Fields>
    void Copy(const Field::ArrayEntry<R, Element, N, Fields>& entry, R& to, const R& from) const {
        for (int i = 0; i < Field::InUse(entry, from); ++i)
            Walk(*entry.table, (to.*entry.member)[i], (from.*entry.member)[i]);
    }
    // The live record keeps its own version; the state goes to the project state.
    template <class R>
    void Copy(const Field::VersionEntry<R>&, R&, const R&) const {}
    template <class R>
    void Copy(const Field::StateEntry&, R&, const R&) const {}

    std::int32_t m_version;
};

// Values for what an older file holds empty or stores differently.
void FillLoadDefaults(CONFIG& to, const CONFIG& from, std::int32_t version) {
    if (Field::Stores(LayoutVersion::Extended, version)) {
        if (!from.m_master.m_strAutoDemotion.empty()) return;
        to.m_master.m_strAutoDemotion = ValueText::Disable;
        to.m_master.m_strDemotionTimes = kDefaultDemotionTimes;
        to.m_master.m_strDemotionTime = kDefaultDemotionTime;
    } else {
        for (int i = 0; i < from.CommandsInUse(); ++i) to.m_command[i].m_strByteSwap = ValueText::NoSwap;
    }
}

// Where the live module table travels in a file's FIELDBUS record.
template <class T>
struct ModuleMember {
    T FIELDBUS::*record;
    T ModuleTable::*live;
};
constexpr ModuleMember<ModuleArray> kModuleArrays[] = {
    {&FIELDBUS::m_nInSize, &ModuleTable::InSize},   {&FIELDBUS::m_nInStart, &ModuleTable::InStart},
    {&FIELDBUS::m_nOutSize, &ModuleTable::OutSize}, {&FIELDBUS::m_nOutStart, &ModuleTable::OutStart},
    {&FIELDBUS::m_nRowKind, &ModuleTable::RowKind},
};
constexpr ModuleMember<std::int32_t> kModuleCounts[] = {
    {&FIELDBUS::m_nInCount, &ModuleTable::InCount},
    {&FIELDBUS::m_nOutCount, &ModuleTable::OutCount},
    {&FIELDBUS::m_nModuleRowCount, &ModuleTable::RowCount},
};

void TakeModules(ModuleTable& to, const FIELDBUS& from) {
    for (const auto& m : kModuleArrays) to.*m.live = from.*m.record;
    for (const auto& m : kModuleCounts) to.*m.live = from.*m.record;
}

void PutModules(FIELDBUS& to, const ModuleTable& from) {
    for (const auto& m : kModuleArrays) to.*m.record = from.*m.live;
    for (const auto& m : kModuleCounts) to.*m.record = from.*m.live;
}

std::int64_t SaturatingDouble(std::int64_t n) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (n > kMax / 2) return kMax;
    if (n < kMin / 2) return kMin;
    return 2 * n;
}

// (n + 7) / 8 truncating toward zero, without overflow near the 64-bit limit.
std::int64_t BitsToBytes(std::int64_t n) {
    if (n < 0) return (n + 7) / 8;
    return n / 8 + (n % 8 + 7) / 8;
}

}  // namespace

void ApplyLoadedState(ProjectState& state, const LoadedProject& loaded) {
    state.PortLayout = loaded.PortLayout;
    state.BusType = loaded.BusType;
    state.GatewayModel = loaded.GatewayModel;
    state.LoadedConfigVersion = loaded.LoadedConfigVersion;
    if (loaded.DataFilterMode) state.DataFilterMode = *loaded.DataFilterMode;
    if (loaded.ExtendedSubnetParams) state.ExtendedSubnetParams = *loaded.ExtendedSubnetParams;
}

void LoadProjectObjects(Project& project, const LoadedProject& loaded) {
    const FIELDBUS& bus = loaded.fieldBus;
    RecordCopier().Walk(Field::kFieldBusTexts, project.m_FieldBus, bus);
    project.m_State.PlcAddressMode = bus.m_nModuleRowCount > 1;
    TakeModules(project.m_Modules, bus);

    const std::int32_t version = loaded.LoadedConfigVersion;
    const RecordCopier copier(version);
    // On the PROFINET gateway slot 0 of the file is not part of the project and the live
    // slot 0 stays as it is. The other gateway families keep their one serial line in
    // slot 0, so it is loaded there; skipping it would lose that subnet on the next save.
    const int firstSlot = loaded.BusType == kBusTypeProfinet ? 1 : 0;
    for (int k = firstSlot; k < kSlotCount; ++k) {
        copier.Walk(Field::kConfig, project.m_Config[k], loaded.config[k]);
        FillLoadDefaults(project.m_Config[k], loaded.config[k], version);
    }

    if (!Field::Stores(LayoutVersion::Extended, version)) UpgradeReceiveOnlyMapping(project);
    RecalcByteCounts(project);
}

void UpgradeReceiveOnlyMapping(Project& project) {
    std::int64_t address = 0;
    for (CONFIG& config : project.m_Config) {
        if (config.m_strProtocol != ValueText::UserConfig ||
            config.m_user.m_strCommMode != ValueText::ReceivingOnlyMode)
            continue;
        config.m_user.m_strMapAddress = FormatHex(address);
        config.m_user.m_strMapLength = kReceiveOnlyLength;
        address += 128;
    }
}

void RecalcByteCounts(Project& project) {
    for (CONFIG& config : project.m_Config) {
        for (int i = 0; i < config.CommandsInUse(); ++i) {
            INSTRUCTION& command = config.m_command[i];
            const std::string& code = command.m_strFunctionCode;
            const std::int64_t n = ParseDecimal(command.m_strDataCount);
            if (code == "1" || code == "2" || code == "15") {
                command.m_strByteCount = FormatDecimal(BitsToBytes(n));
            } else if (code == "3" || code == "4" || code == "16") {
                command.m_strByteCount = FormatDecimal(SaturatingDouble(n));
                command.m_strBitOffset.clear();
            } else if (code == "5") {
                command.m_strByteCount = kOneByte;
            } else if (code == "6") {
                command.m_strByteCount = kTwoBytes;
                command.m_strBitOffset.clear();
            }
        }
    }
}

void LoadProject(Project& live, const LoadedProject& loaded, const ProjectReset& resetFirst) {
    Project staged = live;
    ApplyLoadedState(staged.m_State, loaded);
    if (resetFirst) {
        // The defaults depend on the file's bus type and flags; the state is applied
        // again in case the reset touched it.
        resetFirst(staged);
        ApplyLoadedState(staged.m_State, loaded);
    }
    LoadProjectObjects(staged, loaded);
    staged.m_State.ProjectLoaded = true;
    staged.m_State.ConfigModified = false;
    live = std::move(staged);
}

ProjectFileImage BuildSaveObjects(const Project& project) {
    ProjectFileImage image;
    image.PortLayout = project.m_State.PortLayout;
    image.BusType = project.m_State.BusType;
    image.GatewayModel = project.m_State.GatewayModel;
    image.DataFilterMode = project.m_State.DataFilterMode;
    image.ExtendedSubnetParams = project.m_State.ExtendedSubnetParams;

    // The module members come from the live module table, not from the copies
    // inside the live FIELDBUS, which nothing keeps up to date.
    RecordCopier().Walk(Field::kFieldBusTexts, image.fieldBus, project.m_FieldBus);
    PutModules(image.fieldBus, project.m_Modules);

    for (int k = 0; k < kSlotCount; ++k) {
        const CONFIG& c = project.m_Config[k];
        image.config[k] = CONFIG(c.m_strProtocol, c.m_master, c.m_slave, c.m_custom, c.m_user, c.m_nNodeCount,
                                 c.m_nCommandCount, c.m_node, c.m_command);
    }
    return image;
}
