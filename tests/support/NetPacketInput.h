#pragma once

#include "net/Lockstep.h"
#include "net/Protocol.h"
#include "support/FuzzInputs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvo::Testing::Fuzz {

// One datagram as a machine of a networked match receives it, from the host
// or from a joining machine, before and after joining. Each packet must be
// taken or counted as dropped; a packet taken must write back to the very
// same bytes (nothing in it was read loosely), and inputs taken must be safe
// to hand to the lockstep of a full match.
inline Outcome netPacket(const Scratch&, const std::string& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    bool taken = false;
    for (const bool fromHost : {false, true}) {
        for (const bool joined : {false, true}) {
            Net::Inbox inbox;
            inbox.fromHost = fromHost;
            inbox.joined = joined;
            const std::optional<Net::Message> message = Net::decodePacket(data, bytes.size(), inbox);
            expect(message.has_value() != (inbox.dropped.total() == 1) && inbox.dropped.total() <= 1,
                   "a packet is either taken or dropped once");
            if (!message) {
                continue;
            }
            taken = true;
            std::uint32_t sequence = 0;
            for (int i = 0; i < 4; ++i) {
                sequence |= static_cast<std::uint32_t>(data[3 + i]) << (8 * i);
            }
            const std::vector<std::uint8_t> again = Net::encodePacket(*message, sequence);
            expect(std::string(again.begin(), again.end()) == bytes, "a packet taken writes back as it came");
            if (const auto* inputs = std::get_if<Net::StepInputs>(&*message)) {
                Net::Lockstep steps(Net::MAX_FIGHTERS, {0}, 8);
                for (const Net::InputRun& run : inputs->runs) {
                    for (std::size_t k = 0; k < run.presses.size(); ++k) {
                        steps.receive(run.fighter, run.first + static_cast<std::uint32_t>(k), run.presses[k]);
                    }
                }
                steps.take();
            }
        }
    }
    return taken ? Outcome::Accepted : Outcome::Rejected;
}

} // namespace Korvo::Testing::Fuzz
