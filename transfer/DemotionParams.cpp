/*
 * Fills the 14 demotion data bytes from a subnet's Modbus Master settings and wraps them in an
 * FN_WRITE_DEMOTION frame.
 */
#include "transfer/DemotionParams.h"

#include "model/NumberText.h"
#include "model/SubnetProtocol.h"
#include "transfer/DeviceFrame.h"

DemotionBytes DemotionParams(const CONFIG& config, int slot) {
    DemotionBytes d{};
    d[0] = static_cast<std::uint8_t>(slot);
    if (IsModbusMaster(config)) {
        const MASTERPARAM& m = config.m_master;
        // Any text other than Disable, even an empty one, turns demotion on.
        d[2] = m.m_strAutoDemotion != ValueText::Disable ? 1 : 0;
        d[3] = static_cast<std::uint8_t>(ParseDecimal(m.m_strDemotionTimes));
        PutBe32(d.data() + 6, static_cast<std::uint32_t>(ParseDecimal(m.m_strDemotionTime)));
    }
    return d;
}

ByteVector BuildDemotionFrame(const CONFIG& config, int slot) {
    const DemotionBytes d = DemotionParams(config, slot);
    return MakeFrame(FN_WRITE_DEMOTION, d);
}
