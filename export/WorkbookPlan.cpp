#include "export/WorkbookPlan.h"

#include "export/ExportTexts.h"
#include "export/OtherBusSheets.h"
#include "export/ProfinetSheets.h"
#include "export/SheetParts.h"
#include "model/ModelChoice.h"
#include "res/StringTable.h"

namespace {
// The template of bus types 0, 1 and 4.
const char* const kKqTemplate = "KQ";
}  // namespace

std::optional<WorkbookPlan> PlanWorkbook(const Project& project) {
    namespace T = ExportText;
    switch (project.m_State.BusType) {
        case kBusTypeProfinet: {
            const int model = project.m_State.GatewayModel == kModelTwoSubnets ? 1 : 0;
            return WorkbookPlan{
                kGatewayModelNames[model],
                {T::MasterCommand, T::GeneralCommand, T::Subnet, T::Ethernet, T::ProfinetModule},
                FillProfinetWorkbook};
        }
        case kBusTypeDeviceNet:
        case kBusTypeProfibus:
        case kBusTypeEthernet:
            return WorkbookPlan{kKqTemplate,
                                {T::CommandList, T::FieldBus, T::Subnet, T::Ethernet, T::ProfinetModule},
                                FillKqWorkbook};
        case kBusTypeProfibusAdaptive: {
            const CONFIG& first = project.m_Config[0];
            if (HasProtocol(first, T::ModbusMaster))
                return WorkbookPlan{LoadString(T::ModbusMasterTemplate),
                                    {T::FieldBus, T::Subnet, T::CommandList},
                                    FillBusType3Workbook};
            if (HasProtocol(first, T::ModbusSlave))
                return WorkbookPlan{
                    LoadString(T::ModbusSlaveTemplate), {T::FieldBus, T::Subnet}, FillBusType3Workbook};
            if (HasProtocol(first, T::UserConfig))
                return WorkbookPlan{
                    LoadString(T::UserConfigTemplate), {T::FieldBus, T::Subnet}, FillBusType3Workbook};
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}
