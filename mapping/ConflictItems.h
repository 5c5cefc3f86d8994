#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapping/ConflictMap.h"
#include "mapping/StatusWords.h"
#include "model/Project.h"

enum class ConflictItemType { StatusBlock, ReceiveOnlyBlock, ModbusCommand, GeneralCommand };

// One line of the conflict dialog's check list.
struct ConflictItem {
    ConflictItemType type;
    int subnet = 0;   // blocks: subnet 1..3; commands: the slot that holds the command
    int command = 0;  // commands: index in the slot's command table
    std::int64_t functionCode = 0;
    bool checked = true;

    bool operator==(const ConflictItem&) const = default;
};

// Block items of subnets with a block, then one item per command of the model's
// slots in table order. Commands whose function code the list cannot name are left
// out, so list entry n is always item n.
std::vector<ConflictItem> BuildConflictItemList(const Project& project, const StatusBlockSizes& blocks);

// "Subnet1-Channel Status Word", "Subnet3-Receiving Only Mode ", "03 Read Holding Register",
// "General Command2".
std::string ConflictItemText(const ConflictItem& item);

// A Modbus command without mapping address or number of data marks nothing.
bool ConflictItemMarkable(const Project& project, const ConflictItem& item);

// Bytes an item covers inside a map. The request bytes of a general command are
// recoloured by a rule of their own.
struct ItemBytes {
    ByteExtent extent;
    bool generalRequest = false;
};

// Adds delta (+1 or -1) to the counters of the bits the item uses, by the dialog's
// rules. Returns the byte ranges touched inside the maps.
std::vector<ItemBytes> MarkConflictItem(ConflictMap& map, const Project& project,
                                        const StatusBlockSizes& blocks, const ConflictItem& item, int delta);
