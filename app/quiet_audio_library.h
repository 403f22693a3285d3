#pragma once
// The sound library underneath SDL (ALSA) prints its own diagnostics straight
// to the terminal when a machine has no sound card: a dozen lines about
// configuration files, where the game's one warning says all a player needs.
namespace ideora {

// Routes ALSA's messages nowhere for the rest of the process. Does nothing
// where ALSA is not installed. Call it before the audio device is opened.
void SilenceAudioLibraryMessages();

}  // namespace ideora
