// The melody "sound.bin", read into the note buffer at start-up.
#pragma once

void LOAD_MUSIC();
