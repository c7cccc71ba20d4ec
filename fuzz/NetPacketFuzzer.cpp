/*
 * Passes each libFuzzer input, as a string, to the netPacket feeder.
 */
#include "FuzzTarget.h"
#include "support/NetPacketInput.h"

KORVO_FUZZ_TARGET(Korvo::Testing::Fuzz::netPacket)
