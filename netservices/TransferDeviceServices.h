#pragma once

#include "netservices/DeviceQuery.h"
#include "netservices/DeviceServices.h"
#include "netservices/StationRename.h"
#include "transfer/EthernetServices.h"

// The device services as the Ethernet transfers reach them: the UDP device query and
// the temporary station rename over DCP, on the services of the program (or a test).
class TransferDeviceQuery : public DeviceQueryService {
public:
    explicit TransferDeviceQuery(const NetTiming& timing) : m_query(timing) {}
    int QueryDeviceInfo(ProjectState& project, DeviceState& device) override;

private:
    DeviceQuery m_query;
};

// One rename and its restorations; the name is restored only after this rename sent its own.
class TransferStationRename : public StationRenameService {
public:
    TransferStationRename(DeviceServices& services, UserPrompt& prompt)
        : m_rename(services.raw, services.search.Table(), prompt, services.timing) {}

    int RenameForExchange(const DeviceState& device) override { return m_rename.RenameForExchange(device); }
    int RestoreStationName(const DeviceState& device) override { return m_rename.RestoreStationName(device); }
    int RestoreIpParameters(const DeviceState& device) override {
        return m_rename.RestoreIpParameters(device);
    }

private:
    StationRename m_rename;
};
