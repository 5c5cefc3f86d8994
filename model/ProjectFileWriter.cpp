/*
 * Serializes a ProjectFileImage with the field tables the reader uses, always in the newest
 * layout. The output is an optional layout marker, then the bus type, the FIELDBUS record and each
 * CONFIG slot in turn, each opened by its class tag. ArchiveWriter collects the bytes and Take
 * hands them out. State entries take their values from the image, not from the records.
 * ImageOfLoaded builds an image from a read project, turning absent flags into false.
 */
#include <algorithm>

#include "model/ArchiveWriter.h"
#include "model/ProjectFile.h"
#include "model/RecordFields.h"

namespace {

// A project without commands takes about 11 KB; this covers most in one allocation.
constexpr std::size_t kTypicalSize = 16 * 1024;

// Writes the records by walking their field tables, always in the newest layout.
class ProjectFileStorer {
public:
    explicit ProjectFileStorer(const ProjectFileImage& image) : m_image(image) { m_ar.Reserve(kTypicalSize); }

    std::vector<std::uint8_t> Store() {
        // Layout-1 files start directly with the bus type, which the reader tells apart because it
        // is below the marker.
        if (m_image.PortLayout == 2) m_ar.Int(kLayoutMarker);
        m_ar.Int(m_image.BusType);
        m_ar.ObjectTag(kFieldBusClass);
        Walk(Field::kFieldBus, m_image.fieldBus);
        for (const CONFIG& c : m_image.config) {
            m_ar.ObjectTag(kConfigClass);
            Walk(Field::kConfig, c);
        }
        return m_ar.Take();
    }

private:
    template <class Fields, class R>
    void Walk(const Fields& fields, const R& record) {
        Field::ForEach(fields, [&](const auto& entry) { Write(entry, record); });
    }

    template <class R>
    void Write(const Field::TextEntry<R>& entry, const R& record) {
        m_ar.Text(record.*entry.member);
    }

    template <class R>
    void Write(const Field::IntEntry<R>& entry, const R& record) {
        const std::int32_t value = record.*entry.member;
        // A count outside its table cannot be written as it is; the entries in use are.
        m_ar.Int(entry.sizesArray ? std::clamp(value, entry.bound->low, entry.bound->high) : value);
    }

    template <class R, std::size_t N>
    void Write(const Field::BytesEntry<R, N>& entry, const R& record) {
        m_ar.Bytes(record.*entry.member);
    }

    template <class R, class Sub, class Fields>
    void Write(const Field::RecordEntry<R, Sub, Fields>& entry, const R& record) {
        Walk(*entry.table, record.*entry.member);
    }

    template <class R, class Element, std::size_t N, class Fields>
    void Write(const Field::ArrayEntry<R, Element, N, Fields>& entry, const R& record) {
        const int count = Field::InUse(entry, record);
        // The element count comes from the same InUse as the reader's, so both sides agree on how
        // many elements follow.
        for (int i = 0; i < count; ++i) Walk(*entry.table, (record.*entry.member)[i]);
    }

    template <class R, std::size_t N, std::size_t C>
    void Write(const Field::ColumnsEntry<R, N, C>& entry, const R& record) {
        for (std::size_t i = 0; i < N; ++i) {
            // Row-major order, matching the reader: all columns of a row before the next row.
            for (const auto& column : entry.columns) m_ar.Int((record.*column.member)[i]);
        }
    }

    template <class R>
    void Write(const Field::VersionEntry<R>& entry, const R&) {
        // The table's own version is written, not the record's, so every versioned field follows
        // and text and byte fields are written unconditionally.
        m_ar.Int(static_cast<std::int32_t>(entry.written));
    }

    template <class R>
    void Write(const Field::StateEntry& entry, const R&) {
        switch (entry.value) {
            case Field::StateValue::GatewayModel:
                m_ar.Int(m_image.GatewayModel);
                break;
            // The live flags, so that a project keeps its data-filter and subnet-frame modes.
            case Field::StateValue::DataFilterMode:
                m_ar.Int(m_image.DataFilterMode ? 1 : 0);
                break;
            case Field::StateValue::ExtendedSubnetParams:
                m_ar.Int(m_image.ExtendedSubnetParams ? 1 : 0);
                break;
        }
    }

    const ProjectFileImage& m_image;
    ArchiveWriter m_ar;
};

}  // namespace

std::vector<std::uint8_t> WriteProjectFile(const ProjectFileImage& image) {
    return ProjectFileStorer(image).Store();
}

ProjectFileImage ImageOfLoaded(const LoadedProject& loaded) {
    ProjectFileImage image;
    image.PortLayout = loaded.PortLayout;
    image.BusType = loaded.BusType;
    image.GatewayModel = loaded.GatewayModel;
    // Flags absent from older records are written as false.
    image.DataFilterMode = loaded.DataFilterMode.value_or(false);
    image.ExtendedSubnetParams = loaded.ExtendedSubnetParams.value_or(false);
    image.fieldBus = loaded.fieldBus;
    image.config = loaded.config;
    return image;
}
