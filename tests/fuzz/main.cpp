// The fuzz target of the readers of saved texts: the save document, the garden and the bag. Each input goes to each
// reader, and the garden's and the bag's texts inside a document that reads go to theirs too. What a reader takes must
// write a text that reads back without a fault and writes again the same: a crash, a sanitizer's report, an exception
// other than a reader's refusal of a text that is no record, or a round trip that differs stops the run.

#include "framework/save/save_system.h"
#include "garden/ecs/garden_world.h"
#include "garden/inventory/player_inventory.h"

namespace {

using framework::SaveData;
using framework::SaveSystem;
using garden::GardenSaveData;
using garden::PlayerInventory;

[[noreturn]] void Fail(std::string_view reader, std::string_view what, std::string_view first,
                       std::string_view second) {
  std::fprintf(stderr, "the %.*s reader %.*s:\n%.*s\n%.*s\n", static_cast<int>(reader.size()), reader.data(),
               static_cast<int>(what.size()), what.data(), static_cast<int>(first.size()), first.data(),
               static_cast<int>(second.size()), second.data());
  std::abort();
}

/// Reads the text, and when the reader takes it, checks that what it read writes a text that reads back the same.
template <class Record>
std::optional<Record> RoundTrip(std::string_view reader, std::string_view text,
                                Record (*read)(std::string_view, std::vector<std::string>&),
                                const std::function<std::string(const Record&)>& write) {
  std::vector<std::string> faults;
  std::optional<Record> first;
  try {
    first = read(text, faults);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  const std::string written = write(*first);
  std::vector<std::string> again;
  Record second;
  try {
    second = read(written, again);
  } catch (const std::runtime_error& error) {
    Fail(reader, "refuses what it wrote", written, error.what());
  }
  if (!again.empty()) Fail(reader, "finds a fault in what it wrote", written, again.front());
  if (const std::string rewritten = write(second); rewritten != written) {
    Fail(reader, "reads back something else", written, rewritten);
  }
  return first;
}

void Bag(std::string_view text) {
  RoundTrip<std::vector<std::shared_ptr<garden::InventoryItem>>>("bag", text, &PlayerInventory::ReadSlots,
                                                                 &PlayerInventory::SlotsJson);
}

void Garden(std::string_view text) {
  RoundTrip<GardenSaveData>("garden", text, &GardenSaveData::FromJson,
                            [](const GardenSaveData& data) { return data.ToJson(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto document =
      RoundTrip<SaveData>("document", text, &SaveData::FromJson, [](const SaveData& read) { return read.ToJson(); });
  Garden(text);
  Bag(text);
  if (!document) return 0;
  for (const auto& [key, value] : document->stringSaveDict.Entries()) {
    if (key == SaveSystem::GARDEN_SAVE_KEY) Garden(value);
    if (key == "InventorySave") Bag(value);
  }
  return 0;
}
