// The sound tests' Ogg Vorbis tone encoder, built into this test program too.
#include "sound/sound_fixtures.cpp"
