#include "mapping/ModuleDialogModel.h"

#include "mapping/ModuleCatalogue.h"
#include "model/NumberText.h"
#include "res/MappingText.h"

ModuleAddResult ModuleDialogModel::AddFromCatalogue(std::string_view itemText, std::string_view parentText) {
    return Add(CatalogueKind(parentText), CatalogueSize(itemText));
}

ModuleAddResult ModuleDialogModel::Add(ModuleKind kind, int size) {
    ModuleTable& table = m_project.m_Modules;
    if (table.RowCount > kMaxModules) {
        m_prompt.Message(MappingText::ModuleLimit);
        return ModuleAddResult::TooManyModules;
    }
    if (kind == ModuleNone || size <= 0) return ModuleAddResult::NotAModule;
    // The address mode follows the intent to add, even when the size test refuses.
    m_project.m_State.PlcAddressMode = true;
    // The table is the truth for the totals: the totals texts may have been edited.
    if (KindHasInput(kind) && table.InputTotal() + size > kMaxDirectionBytes) {
        m_prompt.Message(MappingText::InputBytesExceeded);
        return ModuleAddResult::InputFull;
    }
    if (KindHasOutput(kind) && table.OutputTotal() + size > kMaxDirectionBytes) {
        m_prompt.Message(MappingText::OutputBytesExceeded);
        return ModuleAddResult::OutputFull;
    }
    table.Add(kind, size);
    UpdateTotals();
    return ModuleAddResult::Added;
}

void ModuleDialogModel::ClickRow(int row) {
    m_selectedRow = row;
    m_rowClicked = true;
}

bool ModuleDialogModel::DeleteKey() {
    if (!m_project.m_State.PlcAddressMode) return false;
    const bool clicked = m_rowClicked;
    m_rowClicked = false;
    return clicked && DeleteModuleRow(m_selectedRow);
}

bool ModuleDialogModel::DeleteModuleRow(int row) {
    ModuleTable& table = m_project.m_Modules;
    if (row < 1) return false;
    if (row < table.RowCount && table.RowKind[row] != ModuleNone) {
        table.Remove(row);
        UpdateTotals();
    }
    if (table.RowCount < 2) m_project.m_State.PlcAddressMode = false;
    return true;
}

void ModuleDialogModel::UpdateTotals() {
    m_project.m_FieldBus.m_strInputBytes = FormatDecimal(m_project.m_Modules.InputTotal());
    m_project.m_FieldBus.m_strOutputBytes = FormatDecimal(m_project.m_Modules.OutputTotal());
    // Modules are part of the saved project: a change must not be lost on close.
    m_project.m_State.ConfigModified = true;
}
