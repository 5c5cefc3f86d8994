/*
 * Backs the base-address editor. Counts, starts and sizes are edited on m_edited, a copy of the
 * project's module table. The count edit's text is kept per side, together with the text last
 * taken, so a refused count can be put back. The Leave methods check one field at a time. Ok runs
 * the whole-table checks in a fixed order and stops at the first refusal. Only when every check
 * passes is a staged copy of the project, with the edited blocks, converted and totalled, moved
 * into the project. Every refusal returns the field, side and block that should take the focus.
 */
#include "mapping/BaseAddressEditModel.h"

#include <algorithm>

#include "mapping/ModuleAddresses.h"
#include "mapping/ModuleDialogModel.h"
#include "model/NumberText.h"
#include "res/MappingText.h"

namespace {

// Slot of a side in m_countText and m_countTaken: input 0, output 1.
constexpr std::size_t Index(BlockSide side) {
    return side == BlockSide::Input ? 0 : 1;
}

constexpr BlockSide kSides[] = {BlockSide::Input, BlockSide::Output};

bool HasSide(std::int32_t kind, BlockSide side) {
    return side == BlockSide::Input ? KindHasInput(kind) : KindHasOutput(kind);
}

int IllegalBlockNumber(BlockSide side) {
    return side == BlockSide::Input ? MappingText::IllegalBlockNumberInput
                                    : MappingText::IllegalBlockNumberOutput;
}

bool CountInRange(std::int64_t n) {
    return n >= 0 && n <= kMaxEditBlocks;
}

}  // namespace

bool SetEditBlocksForRow(ModuleTable& table, int row) {
    // Module rows start at 1. The row must lie below RowCount and inside the table's
    // kModuleEntries entries.
    if (table.RowCount <= 1 || row < 1 || row > table.RowCount - 1 || row >= kModuleEntries) return false;
    const std::int32_t kind = table.RowKind[row];
    if (!KindHasInput(kind) && !KindHasOutput(kind)) return false;
    // The block numbers count the rows above, whether or not the blocks exist yet.
    int in = 0;
    int out = 0;
    // Block numbers are 0-based counts of earlier rows with that side. If rows 1 and 2 both have
    // inputs and only row 2 has an output, a row 3 with an output gets EditOutIndex 1.
    for (int r = 1; r < row; ++r) {
        if (KindHasInput(table.RowKind[r])) ++in;
        if (KindHasOutput(table.RowKind[r])) ++out;
    }
    if (KindHasInput(kind)) table.EditInIndex = in;
    if (KindHasOutput(kind)) table.EditOutIndex = out;
    return true;
}

struct BaseAddressEditModel::SideRef {
    ModuleArray& start;
    ModuleArray& size;
    std::int32_t& count;
};

// The count texts open empty for a side with no blocks. m_countTaken starts equal to them, so the
// first refused count falls back to the opening value.
BaseAddressEditModel::BaseAddressEditModel(Project& project, UserPrompt& prompt)
    : m_project(project), m_prompt(prompt), m_edited(project.m_Modules) {
    for (BlockSide side : kSides) {
        const int n = Count(side);
        m_countText[Index(side)] = n == 0 ? std::string() : FormatDecimal(n);
        m_countTaken[Index(side)] = m_countText[Index(side)];
    }
}

BaseAddressEditModel::SideRef BaseAddressEditModel::Blocks(BlockSide side) {
    if (side == BlockSide::Input) return {m_edited.InStart, m_edited.InSize, m_edited.InCount};
    return {m_edited.OutStart, m_edited.OutSize, m_edited.OutCount};
}

int BaseAddressEditModel::Count(BlockSide side) const {
    const std::int32_t n = side == BlockSide::Input ? m_edited.InCount : m_edited.OutCount;
    // The stored count is clamped to 0..kMaxEditBlocks, so a count loaded from a file keeps every
    // block loop and bounds check inside that range.
    return std::clamp<int>(n, 0, kMaxEditBlocks);
}

int BaseAddressEditModel::FirstBlock(BlockSide side) const {
    const int n = Count(side);
    if (n == 0) return -1;
    const std::int32_t first = side == BlockSide::Input ? m_edited.EditInIndex : m_edited.EditOutIndex;
    // A stored first-block index beyond the list is pulled back: EditInIndex 5 with 3 blocks shows
    // block 2.
    return std::clamp<int>(first, 0, n - 1);
}

std::int32_t BaseAddressEditModel::Start(BlockSide side, int block) const {
    if (block < 0 || block >= Count(side)) return 0;
    return side == BlockSide::Input ? m_edited.InStart[block] : m_edited.OutStart[block];
}

std::int32_t BaseAddressEditModel::Size(BlockSide side, int block) const {
    if (block < 0 || block >= Count(side)) return 0;
    return side == BlockSide::Input ? m_edited.InSize[block] : m_edited.OutSize[block];
}

const std::string& BaseAddressEditModel::CountText(BlockSide side) const {
    return m_countText[Index(side)];
}

int BaseAddressEditModel::CountTextChanged(BlockSide side, std::string_view text) {
    // The text is kept even when out of range, so LeaveCount can refuse it later. The count itself
    // changes only for an in-range value, and 0 empties the list.
    m_countText[Index(side)] = text;
    const std::int64_t n = ParseDecimal(text);
    if (!CountInRange(n)) return 0;
    Blocks(side).count = static_cast<std::int32_t>(n);
    return static_cast<int>(n);
}

EditOutcome BaseAddressEditModel::Refuse(int messageId, EditField field, BlockSide side, int block) {
    if (messageId != 0) m_prompt.Message(messageId);
    return {field, side, block};
}

EditOutcome BaseAddressEditModel::LeaveCount(BlockSide side) {
    std::string& text = m_countText[Index(side)];
    std::string& taken = m_countTaken[Index(side)];
    if (!CountInRange(ParseDecimal(text))) {
        // Typing the refused text took its in-range beginnings ("6", "60" of "600").
        text = taken;
        Blocks(side).count = static_cast<std::int32_t>(ParseDecimal(taken));
        return Refuse(IllegalBlockNumber(side), EditField::Count, side);
    }
    // Rewrites an accepted text as the stored count, so "007" becomes "7". An empty text stays
    // empty, which keeps the side counted as not entered.
    if (!text.empty()) text = FormatDecimal(Count(side));
    taken = text;
    return {};
}

EditOutcome BaseAddressEditModel::LeaveBase(BlockSide side, int block, std::string_view text) {
    // An empty count sends the focus to the count edit with no message (id 0).
    if (m_countText[Index(side)].empty()) return Refuse(0, EditField::Count, side);
    const std::int64_t start = ParseDecimal(text);
    if (start < 0 || start > kMaxModuleAddress)
        return Refuse(MappingText::IllegalBaseAddress, EditField::Base, side);
    // A block outside the current count stores nothing, yet the value still counts as taken.
    if (block >= 0 && block < Count(side)) Blocks(side).start[block] = static_cast<std::int32_t>(start);
    return {};
}

EditOutcome BaseAddressEditModel::LeaveBytes(BlockSide side, int block, std::string_view text) {
    if (m_countText[Index(side)].empty()) return Refuse(0, EditField::Count, side);
    const std::int64_t size = ParseDecimal(text);
    if (size < 0 || size > kMaxEditBlockBytes)
        return Refuse(MappingText::IllegalByteNumber, EditField::Bytes, side);
    if (block >= 0 && block < Count(side)) Blocks(side).size[block] = static_cast<std::int32_t>(size);
    return {};
}

int BaseAddressEditModel::RowsWith(BlockSide side) const {
    // Row 0 is never counted, and RowCount is clamped so a bad value cannot walk past the table.
    const int rows = std::clamp<int>(m_edited.RowCount, 1, kModuleEntries);
    int n = 0;
    for (int r = 1; r < rows; ++r)
        if (HasSide(m_edited.RowKind[r], side)) ++n;
    return n;
}

EditOutcome BaseAddressEditModel::CheckBlocks(BlockSide side) {
    const SideRef blocks = Blocks(side);
    for (int b = 0; b < Count(side); ++b) {
        // A loaded file may bring sizes and starts the fields would refuse.
        const std::int64_t size = blocks.size[b];
        const std::int64_t start = blocks.start[b];
        if (size < 0 || size > kMaxEditBlockBytes)
            return Refuse(MappingText::IllegalByteNumber, EditField::Bytes, side, b);
        // The last byte must stay within 16 bits: start 0xFFF0 with 16 bytes ends at 0xFFFF and
        // passes, while 17 bytes fails. A size of 0 is checked as one byte, so the start alone
        // must be in range.
        if (start < 0 || start + std::max<std::int64_t>(size, 1) - 1 > kMaxModuleAddress)
            return Refuse(MappingText::IllegalBaseAddress, EditField::Base, side, b);
    }
    return {};
}

EditOutcome BaseAddressEditModel::CheckOverlap(BlockSide side) {
    const SideRef blocks = Blocks(side);
    for (int b = 1; b < Count(side); ++b) {
        for (int a = 0; a < b; ++a) {
            // Ranges are half-open, so a block that begins where another ends does not overlap it.
            // Blocks of size 0 never clash. The later block b is the one reported.
            const bool apart = blocks.start[a] + blocks.size[a] <= blocks.start[b] ||
                               blocks.start[b] + blocks.size[b] <= blocks.start[a];
            if (!apart && blocks.size[a] > 0 && blocks.size[b] > 0)
                return Refuse(side == BlockSide::Input ? MappingText::BlocksOverlapInput
                                                       : MappingText::BlocksOverlapOutput,
                              EditField::Base, side, b);
        }
    }
    return {};
}

EditOutcome BaseAddressEditModel::Ok() {
    // The checks run in order: each side's count, then sizes and starts, paired sizes, direction
    // totals, overlaps and input commands. The first refusal wins.
    for (BlockSide side : kSides) {
        if (EditOutcome o = LeaveCount(side); !o.Taken()) return o;
        // Every module keeps its blocks: the download and the file read them by row.
        if (Count(side) != RowsWith(side)) return Refuse(IllegalBlockNumber(side), EditField::Count, side);
    }
    for (BlockSide side : kSides)
        if (EditOutcome o = CheckBlocks(side); !o.Taken()) return o;
    const int rows = std::clamp<int>(m_edited.RowCount, 1, kModuleEntries);
    for (int r = 1; r < rows; ++r) {
        // An input+output module has one block on each side, and the two must be the same size.
        // The refusal points at the input block.
        if (m_edited.RowKind[r] != ModuleInputOutput) continue;
        const int in = m_edited.InputBlockOfRow(r);
        if (m_edited.InSize[in] != m_edited.OutSize[m_edited.OutputBlockOfRow(r)])
            return Refuse(MappingText::ModuleSizesDiffer, EditField::Bytes, BlockSide::Input, in);
    }
    if (m_edited.InputTotal() > kMaxDirectionBytes)
        return Refuse(MappingText::InputBytesExceeded, EditField::Bytes, BlockSide::Input);
    if (m_edited.OutputTotal() > kMaxDirectionBytes)
        return Refuse(MappingText::OutputBytesExceeded, EditField::Bytes, BlockSide::Output);
    for (BlockSide side : kSides)
        if (EditOutcome o = CheckOverlap(side); !o.Taken()) return o;
    if (FirstInputCommandBeyond(m_project, m_edited.InputTotal()).Found())
        return Refuse(MappingText::BytesInadequateInput, EditField::Bytes, BlockSide::Input);

    // Work goes on a staged copy of the project, so a failed conversion below leaves the project
    // as it was. The shown-block indexes are taken from the project, not from the edit.
    Project staged = m_project;
    staged.m_Modules = m_edited;
    staged.m_Modules.EditInIndex = m_project.m_Modules.EditInIndex;
    staged.m_Modules.EditOutIndex = m_project.m_Modules.EditOutIndex;
    if (!staged.m_State.PlcAddressMode) {
        const AddressConversion conversion = ConvertBufferToModuleAddresses(staged);
        if (!conversion.Done())
            return Refuse(conversion.messageId, EditField::Bytes,
                          conversion.input ? BlockSide::Input : BlockSide::Output);
    }
    UpdateModuleTotals(staged);
    // ConfigModified is set only when something differs, so an OK that changes nothing leaves the
    // flag as it was.
    if (!(staged == m_project)) staged.m_State.ConfigModified = true;
    m_project = std::move(staged);
    return {};
}
