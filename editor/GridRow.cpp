/*
 * Turns a row description into what the grid draws and what a click on it finds. Each helper calls
 * the row's function when it is set, and otherwise falls back to a fixed field or to an empty,
 * white, closed result.
 */
#include "editor/GridRow.h"

#include "res/StringTable.h"

std::string ShownValue(const std::string& stored, Shown shown) {
    switch (shown) {
        case Shown::BlankIfNotFilled:
            return stored == NotFilled ? std::string() : stored;
        case Shown::HexAddress:
            return stored == NotFilled || stored.empty() ? std::string() : stored + "H";
        case Shown::AsStored:
            break;
    }
    return stored;
}

PageRow RenderRow(const RowSpec& spec, const PageContext& context) {
    PageRow row;
    row.row = spec.row;
    // labelOf wins over labelText, which wins over labelId. labelOf yields a string id that is
    // loaded the same way as labelId.
    if (spec.labelOf)
        row.label = LoadString(spec.labelOf(context));
    else if (spec.labelText)
        row.label = spec.labelText;
    else if (spec.labelId)
        row.label = LoadString(spec.labelId);
    if (spec.value) row.value = ShownValue(spec.value(context), spec.shown);
    // A row without a grey rule is always white, whatever the context.
    row.grey = spec.grey && spec.grey(context);
    return row;
}

int RowHelpId(const RowSpec& spec, const PageContext& context) {
    return spec.helpOf ? spec.helpOf(context) : spec.helpId;
}

bool RowOpens(const RowSpec& spec, const PageContext& context) {
    return spec.opens && spec.opens(context);
}

std::vector<std::string> RowChoiceList(const RowSpec& spec, const PageContext& context) {
    return spec.choices ? spec.choices(context) : std::vector<std::string>{};
}
