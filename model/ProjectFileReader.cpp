/*
 * Fills a LoadedProject from an archive by walking the same field tables the writer uses. A
 * leading int below 200 is the bus type of layout 1; a value of 200 or more is the layout-2
 * marker, and the bus type follows it. After that come one FIELDBUS record and kSlotCount CONFIG
 * records, each opened by a class tag. The ArchiveReader holds the first error and Read checks it
 * once at the end. m_version is shared across records and decides which versioned fields are
 * present. When a listener is given, each value is reported under a dotted path built in m_prefix.
 */
#include <array>
#include <string>

#include "model/ArchiveReader.h"
#include "model/ProjectFile.h"
#include "model/ProjectState.h"
#include "model/RecordFields.h"

namespace {

// These are the classes the archive may name. RecordTag then requires the expected one at each
// position.
constexpr std::array<ArchiveClass, 2> kRecordClasses = {kFieldBusClass, kConfigClass};

// Reads the records by walking their field tables.
class ProjectFileParser {
public:
    ProjectFileParser(std::span<const std::uint8_t> bytes, ProjectFileListener* listener)
        : m_ar(bytes), m_listener(listener) {}

    ProjectFileReadResult Read() {
        ProjectFileReadResult result;
        // ReadAll may stop partway; the partial project stays in the result but ok remains false.
        ReadAll(result.project);
        if (!m_ar.ok()) {
            result.error = m_ar.error();
            return result;
        }
        result.ok = true;
        result.trailingBytes = m_ar.Remaining();
        result.lostCharacters = m_ar.LostCharacters();
        return result;
    }

private:
    void ReadAll(LoadedProject& project) {
        m_project = &project;
        Scope("header");
        const std::int32_t first = m_ar.Int();
        if (!m_ar.ok()) return;
        // For example, a first int of 3 means layout 1 with bus type 3, while 200 means layout 2
        // and the bus type is the next int.
        if (first < kLayoutMarker) {
            Report("BusType", first);
            project.PortLayout = 1;
            project.BusType = first;
        } else {
            Report("LayoutMarker", first);
            project.PortLayout = 2;
            project.BusType = Int("BusType");
        }

        Scope("fieldbus");
        if (!RecordTag(kFieldBusClass)) return;
        // This version is not reset between CONFIG records. Each CONFIG's version entry replaces
        // it once that entry is read.
        m_version = Field::kUnversioned;
        Walk(Field::kFieldBus, project.fieldBus);

        for (int slot = 0; slot < kSlotCount && m_ar.ok(); ++slot) {
            Scope("config", slot);
            if (!RecordTag(kConfigClass)) return;
            Walk(Field::kConfig, project.config[slot]);
        }
    }

    bool RecordTag(const ArchiveClass& expected) {
        const ArchiveClass* cls = m_ar.ObjectTag(kRecordClasses);
        if (cls == nullptr) return false;
        // Only the name is compared; the schema number is not checked.
        if (cls->name != expected.name) {
            m_ar.Fail("record of the wrong class");
            return false;
        }
        if (m_listener) {
            const std::uint16_t tag = m_ar.LastTag();
            const std::string name(cls->name);
            // The description shows the schema for a new class, or the class index with the flag
            // bit masked off for a class seen before.
            m_listener->Tag(m_prefix + "tag",
                            tag == ArchiveTag::NewClass
                                ? "new class " + name + " schema " + std::to_string(cls->schema)
                                : "class " + std::to_string(tag & ~ArchiveTag::ClassFlag) + " " + name);
        }
        return true;
    }

    template <class Fields, class R>
    void Walk(const Fields& fields, R& record) {
        Field::ForEach(fields, [&](const auto& entry) { Read(entry, record); });
    }

    template <class R>
    void Read(const Field::TextEntry<R>& entry, R& record) {
        // A text field newer than the record's version is not read and keeps its default.
        if (Field::Stores(entry.since, m_version)) Text(entry.name, record.*entry.member);
    }

    template <class R>
    void Read(const Field::IntEntry<R>& entry, R& record) {
        // An out-of-range value is still stored; the Check only fails the archive.
        record.*entry.member = Int(entry.name);
        if (entry.bound) Check(record.*entry.member, *entry.bound);
    }

    template <class R, std::size_t N>
    void Read(const Field::BytesEntry<R, N>& entry, R& record) {
        if (!Field::Stores(entry.since, m_version)) return;
        m_ar.Bytes(record.*entry.member);
        if (m_listener && m_ar.ok()) m_listener->Bytes(m_prefix + entry.name, record.*entry.member);
    }

    template <class R, class Sub, class Fields>
    void Read(const Field::RecordEntry<R, Sub, Fields>& entry, R& record) {
        const std::size_t mark = Enter(entry.name);
        Walk(*entry.table, record.*entry.member);
        Leave(mark);
    }

    template <class R, class Element, std::size_t N, class Fields>
    void Read(const Field::ArrayEntry<R, Element, N, Fields>& entry, R& record) {
        // InUse is asked with the record as filled so far, so anything it depends on must come
        // earlier in the table.
        const int count = Field::InUse(entry, record);
        for (int i = 0; i < count && m_ar.ok(); ++i) {
            const std::size_t mark = Enter(entry.name, i);
            Walk(*entry.table, (record.*entry.member)[i]);
            Leave(mark);
        }
    }

    template <class R, std::size_t N, std::size_t C>
    void Read(const Field::ColumnsEntry<R, N, C>& entry, R& record) {
        // The values are read row by row, one per column, so every column of row 0 comes before
        // any of row 1.
        for (std::size_t i = 0; i < N && m_ar.ok(); ++i) {
            const std::size_t mark = Enter(entry.name, static_cast<int>(i));
            for (const auto& column : entry.columns) {
                const std::int32_t value = Int(column.name);
                (record.*column.member)[i] = value;
                if (column.bound) Check(value, *column.bound);
            }
            Leave(mark);
        }
    }

    template <class R>
    void Read(const Field::VersionEntry<R>& entry, R& record) {
        // The version governs the record's remaining fields, and the last record read sets
        // LoadedConfigVersion.
        m_version = Int(entry.name);
        record.*entry.member = m_version;
        m_project->LoadedConfigVersion = m_version;
    }

    template <class R>
    void Read(const Field::StateEntry& entry, R&) {
        const bool stored = Field::Stores(entry.since, m_version);
        // Records older than the model field were written for the three-subnet model;
        // older records leave the flags as the records before set them.
        if (!stored && entry.value != Field::StateValue::GatewayModel) return;
        // With no stored model field, no bytes are consumed and the three-subnet model is assumed.
        const std::int32_t value = stored ? Int(entry.name) : kModelThreeSubnets;
        if (entry.bound) Check(value, *entry.bound);
        switch (entry.value) {
            case Field::StateValue::GatewayModel:
                m_project->GatewayModel = value;
                break;
            case Field::StateValue::DataFilterMode:
                m_project->DataFilterMode = value != 0;
                break;
            case Field::StateValue::ExtendedSubnetParams:
                m_project->ExtendedSubnetParams = value != 0;
                break;
        }
    }

    void Check(std::int32_t value, const Field::Bound& bound) {
        // The ok test keeps the first refusal as the reported error.
        if (m_ar.ok() && (value < bound.low || value > bound.high)) m_ar.Fail(bound.refusal);
    }

    // Paths are only built when someone listens.
    void Scope(const char* record, int index = -1) {
        // Without a listener, m_prefix stays empty, marks are 0 and Leave does nothing.
        if (!m_listener) return;
        m_prefix.clear();
        Enter(record, index);
    }
    // Appended piece by piece: GCC 12 warns falsely on string operator+ at -O3.
    std::size_t Enter(const char* name, int index = -1) {
        // The mark lets Leave truncate back; "config[1].m_command[0]." returns to "config[1].".
        const std::size_t mark = m_prefix.size();
        if (!m_listener) return mark;
        m_prefix.append(name);
        if (index >= 0) {
            m_prefix.append(1, '[');
            m_prefix.append(std::to_string(index));
            m_prefix.append(1, ']');
        }
        m_prefix.append(1, '.');
        return mark;
    }
    void Leave(std::size_t mark) { m_prefix.resize(mark); }

    void Report(const char* name, std::int32_t value) {
        if (m_listener) m_listener->Int(m_prefix + name, value);
    }
    std::int32_t Int(const char* name) {
        const std::int32_t value = m_ar.Int();
        // Only successfully read values reach the listener.
        if (m_ar.ok()) Report(name, value);
        return value;
    }
    void Text(const char* name, std::string& out) {
        out = m_ar.Text();
        if (m_listener && m_ar.ok()) m_listener->Text(m_prefix + name, out);
    }

    ArchiveReader m_ar;
    ProjectFileListener* m_listener;
    // Points into the result being filled, only for the length of Read.
    LoadedProject* m_project = nullptr;
    std::string m_prefix;
    // Layout version of the record being read.
    std::int32_t m_version = Field::kUnversioned;
};

}  // namespace

ProjectFileReadResult ReadProjectFile(std::span<const std::uint8_t> bytes, ProjectFileListener* listener) {
    return ProjectFileParser(bytes, listener).Read();
}
