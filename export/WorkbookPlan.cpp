/*
 * Maps a project's bus type to a template name, the sheets that template must hold and the
 * function that fills them. For bus type 3, the protocol of subnet slot 0 also decides the
 * mapping.
 */
#include "export/WorkbookPlan.h"

#include "export/OtherBusSheets.h"
#include "export/ProfinetSheets.h"
#include "export/SheetParts.h"
#include "model/ModelChoice.h"
#include "model/SubnetProtocol.h"
#include "res/ExportText.h"
#include "res/StringTable.h"
#include "res/ViewText.h"

namespace {
// The template of bus types 0, 1 and 4.
const char* const kKqTemplate = "KQ";
}  // namespace

std::optional<WorkbookPlan> PlanWorkbook(const Project& project) {
    namespace T = ExportText;
    switch (project.m_State.BusType) {
        case kBusTypeProfinet: {
            // The two-subnet model uses the second entry of kGatewayModelNames, and every other
            // model uses the first.
            const int model = project.m_State.GatewayModel == kModelTwoSubnets ? 1 : 0;
            return WorkbookPlan{kGatewayModelNames[model],
                                {T::MasterCommand, T::GeneralCommand, ViewText::Subnet, ViewText::Ethernet,
                                 T::ProfinetModule},
                                FillProfinetWorkbook};
        }
        case kBusTypeDeviceNet:
        case kBusTypeProfibus:
        case kBusTypeEthernet:
            // The KQ template name is a fixed text, while the bus type 3 names below are loaded
            // from the string table.
            return WorkbookPlan{kKqTemplate,
                                {T::CommandList, ViewText::FieldBusRoot, ViewText::Subnet, ViewText::Ethernet,
                                 T::ProfinetModule},
                                FillKqWorkbook};
        case kBusTypeProfibusAdaptive: {
            // Checks run master, then slave, then user config. Only the Modbus master plan also
            // needs "Command List".
            const CONFIG& first = project.m_Config[0];
            if (IsModbusMaster(first))
                return WorkbookPlan{LoadString(T::ModbusMasterTemplate),
                                    {ViewText::FieldBusRoot, ViewText::Subnet, T::CommandList},
                                    FillBusType3Workbook};
            if (IsSlave(first))
                return WorkbookPlan{LoadString(T::ModbusSlaveTemplate),
                                    {ViewText::FieldBusRoot, ViewText::Subnet},
                                    FillBusType3Workbook};
            if (IsUserConfig(first))
                return WorkbookPlan{LoadString(T::UserConfigTemplate),
                                    {ViewText::FieldBusRoot, ViewText::Subnet},
                                    FillBusType3Workbook};
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}
