#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/ModuleTable.h"
#include "model/Project.h"
#include "platform/UserPrompt.h"

enum class BlockSide { Input, Output };

// The editor's fields of one side; a refusal sends the focus to one of them.
enum class EditField { None, Count, Base, Bytes };

struct EditOutcome {
    EditField focus = EditField::None;  // None: the value was taken
    BlockSide side = BlockSide::Input;
    int block = -1;  // the block to show with the focus, -1 to keep the chosen one

    bool Taken() const { return focus == EditField::None; }
};

// Limits of the editor's fields. Starts travel as 16-bit values to the gateway.
inline constexpr int kMaxEditBlocks = kModuleEntries;
inline constexpr int kMaxEditBlockBytes = 512;
inline constexpr std::int64_t kMaxModuleAddress = 0xFFFF;

// Which blocks the base-address editor shows first for a double-clicked module
// row: the row's input and output block numbers go to EditInIndex and
// EditOutIndex. False, changing nothing, when the row holds no module.
bool SetEditBlocksForRow(ModuleTable& table, int row);

// What the "Base Address Edit" dialog does: block counts, starts and sizes are
// edited on a copy of the module blocks, and OK applies the copy only when every
// module keeps its blocks (counts equal to the module rows, an input+output
// module's two blocks of one size, sizes and starts in range, at most 1024 bytes
// a direction, no two blocks over the same addresses) and the project's input
// commands fit into the input blocks. Refusals are told through the prompt.
class BaseAddressEditModel {
public:
    BaseAddressEditModel(Project& project, UserPrompt& prompt);

    const ModuleTable& Edited() const { return m_edited; }
    int Count(BlockSide side) const;
    // The block shown first, or -1 when the side has none.
    int FirstBlock(BlockSide side) const;
    std::int32_t Start(BlockSide side, int block) const;
    std::int32_t Size(BlockSide side, int block) const;
    // The count edit's text: as typed until the edit is left, then the count stored
    // (an empty text stays empty, as it opens for a side without blocks).
    const std::string& CountText(BlockSide side) const;

    // The count edit's text changed: a value of 0 to 512 becomes the side's
    // block count. Returns how many entries the block list gets (none for a
    // value out of range).
    int CountTextChanged(BlockSide side, std::string_view text);
    // Leaving the count edit: a value out of range is refused with its message, and
    // the count taken when the edit was last left, or at opening, comes back.
    EditOutcome LeaveCount(BlockSide side);
    // Leaving the base-address or byte edit with block `block` chosen (-1 for
    // none, which stores nothing). An empty count edit takes the focus first.
    EditOutcome LeaveBase(BlockSide side, int block, std::string_view text);
    EditOutcome LeaveBytes(BlockSide side, int block, std::string_view text);

    // OK: checks the copy and the project's input commands; when all holds,
    // converts buffer addresses to module addresses if PlcAddressMode is 0 and
    // applies the blocks with the totals that follow from them.
    EditOutcome Ok();

private:
    struct SideRef;
    SideRef Blocks(BlockSide side);
    int RowsWith(BlockSide side) const;
    EditOutcome Refuse(int messageId, EditField field, BlockSide side, int block = -1);
    EditOutcome CheckBlocks(BlockSide side);
    EditOutcome CheckOverlap(BlockSide side);

    Project& m_project;
    UserPrompt& m_prompt;
    ModuleTable m_edited;
    std::array<std::string, 2> m_countText;
    std::array<std::string, 2> m_countTaken;  // the count text when last left
};
