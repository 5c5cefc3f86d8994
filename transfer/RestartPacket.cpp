/*
 * Builds the restart packet: a header with PKT_RESTART and the guard word's length, followed by
 * the word's bytes, or nullopt when the word is refused.
 */
#include "transfer/RestartPacket.h"

#include "transfer/ConfigPacket.h"
#include "transfer/TransferSettings.h"

std::optional<ByteVector> BuildRestartPacket(std::string_view guardWord) {
    if (!IsValidRestartGuardWord(guardWord)) return std::nullopt;
    ByteVector packet(PacketHeader::kSize);
    // The length counts only the word, so an eight-letter word gives 8 and a packet of header + 8
    // bytes.
    PacketHeader{PKT_RESTART, static_cast<std::uint32_t>(guardWord.size())}.EncodeTo(packet.data());
    packet.insert(packet.end(), guardWord.begin(), guardWord.end());
    return packet;
}
