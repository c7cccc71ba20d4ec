/*
 * Passes each libFuzzer input, as a string, to the replayFile feeder.
 */
#include "FuzzTarget.h"

KORVO_FUZZ_TARGET(Korvo::Testing::Fuzz::replayFile)
