// The music's note files (assets/audio/music/*.mid): the program reads each at its
// first start before rendering it. Whatever the bytes, the reader must refuse them
// with a reason or give messages in time order, each a channel message, none later
// than the piece's end, all within its bounds.
#include <cmath>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "app/core/MidiFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dvapp::MidiScore score;
  std::string error;
  if (!dvapp::ReadMidi(std::span(data, size), score, error)) {
    if (error.empty()) dvfuzz::Broken("a refused file has no reason");
    if (!score.messages.empty()) dvfuzz::Broken("a refused file left messages behind");
    return 0;
  }
  if (!(score.length >= 0 && score.length <= dvapp::kMaxMidiSeconds)) dvfuzz::Broken("the length is out of bounds");
  if (score.messages.size() > dvapp::kMaxMidiMessages) dvfuzz::Broken("more messages than the bound");
  double last = 0;
  for (const dvapp::MidiMessage& m : score.messages) {
    if (!(m.seconds >= last)) dvfuzz::Broken("messages out of time order");
    if (m.seconds > score.length + 1e-9) dvfuzz::Broken("a message after the piece's end");
    if (m.status < 0x80 || m.status >= 0xF0 || m.data1 > 127 || m.data2 > 127)
      dvfuzz::Broken("not a channel message");
    last = m.seconds;
  }
  return 0;
}
