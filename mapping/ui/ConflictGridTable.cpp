/*
 * Supplies a wxGrid with row labels and cell attributes but holds no cell data. The constructor
 * builds one read-only coloured attribute for each of four colours, and GetAttr hands out the one
 * matching the colour the detection reports for that cell at that moment. A change in the
 * detection therefore shows once the cells are redrawn.
 */
#include "mapping/ui/ConflictGridTable.h"

#include "platform/ui/WxText.h"

ConflictGridTable::ConflictGridTable(const ConflictDetection& detection, bool outputGrid)
    : m_detection(detection), m_outputGrid(outputGrid) {
    for (CellColour colour : {CellColour::Green, CellColour::Blue, CellColour::Red, CellColour::Yellow}) {
        const Rgb rgb = ToRgb(colour);
        auto* attr = new wxGridCellAttr;
        attr->SetBackgroundColour(wxColour(rgb.r, rgb.g, rgb.b));
        attr->SetReadOnly();
        m_attrs[static_cast<size_t>(colour)] = attr;
    }
}

ConflictGridTable::~ConflictGridTable() {
    for (wxGridCellAttr* attr : m_attrs)
        if (attr) attr->DecRef();
}

wxString ConflictGridTable::GetRowLabelValue(int row) {
    return ShownToWx(ConflictRowLabel(row, m_outputGrid));
}

CellColour ConflictGridTable::ColourAt(int row, int col) const {
    // Detection cells are addressed with byte columns counted from 1, so grid cell (3, 0) reads
    // detection cell (3, 1).
    return m_outputGrid ? m_detection.OutputCell(row, col + 1) : m_detection.InputCell(row, col + 1);
}

wxGridCellAttr* ConflictGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) {
    wxGridCellAttr* attr = m_attrs[static_cast<size_t>(ColourAt(row, col))];
    // wxGrid releases the attribute it gets, so each hand-out adds a reference; the table's own
    // reference goes in the destructor.
    if (attr) attr->IncRef();
    return attr;
}
