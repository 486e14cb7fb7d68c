/*
 * Gathers content files and turns them into the assets, palette, layers, terms and scenes of one
 * launch. Content parses files and numbers them by the call that added them; that overlay number
 * later decides which of two entries with the same name wins. Assets::Load sorts the sections into
 * their stores with ReadSections, then MakeAssets creates, fills and checks the assets. Faults are
 * mostly collected in the Loader and thrown together at the end, so an author sees many at once.
 * Enable comes after a successful Load. Scenes stay as nodes and are expanded on request.
 */
#include "engine/content/content.h"

#include <filesystem>
#include <fstream>

#include "engine/content/expander.h"
#include "engine/content/reading.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/localisation/localisation.h"
#include "engine/scene/scene.h"

namespace engine {

namespace fs = std::filesystem;

// Adds a folder as a whole or not at all: files go into a local list first and are taken over only
// when every one has been read and parsed. All files of one call share an overlay number.
void Content::AddFolder(const std::string& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw ContentError({fmt::format("{}: no such content folder", folder)});
  std::vector<fs::path> paths;
  for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
       entry.increment(error)) {
    if (entry->is_regular_file() && entry->path().extension() == ".yaml") paths.push_back(entry->path());
  }
  // A failed step ends the loop just as the last entry does, so the error has to be looked at
  // afterwards to tell them apart.
  if (error) throw ContentError({fmt::format("{}: {}", folder, error.message())});
  // The order in which a directory is walked is unspecified. Sorting makes load order, and with it
  // layer numbers, the same on every machine.
  std::ranges::sort(paths);

  std::vector<File> added;
  std::vector<std::string> faults;
  for (const fs::path& path : paths) {
    std::ifstream stream(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // A file that could not be opened is noted and the loop goes on, so that one run lists the
    // faults of all files.
    if (!stream && !stream.eof()) {
      faults.push_back(fmt::format("{}: cannot be read", path.string()));
      continue;
    }
    try {
      added.push_back({Node::Parse(text, path.string()), overlays});
    } catch (const ContentError& fault) {
      faults.insert(faults.end(), fault.faults.begin(), fault.faults.end());
    }
  }
  if (!faults.empty()) throw ContentError(std::move(faults));
  files.insert(files.end(), added.begin(), added.end());
  ++overlays;
}

void Content::AddText(std::string_view yaml, std::string_view fileName) {
  // The text takes the current number and the next call gets a higher one. If Parse throws,
  // neither the list nor the counter has changed.
  files.push_back({Node::Parse(yaml, fileName), overlays++});
}

std::string Content::ShippedFolder() {
  std::error_code error;
  // This link is Linux's path to the running program, so the search does not depend on the working
  // directory.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Walks upwards and takes the nearest match: for /opt/game/bin/app it tries
    // /opt/game/bin/content, then /opt/game/content, and so on up to /content.
    for (fs::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
      if (fs::is_directory(folder / "content", error)) return (folder / "content").string();
      // The parent of the root is the root itself, so without this the loop would never end.
      if (folder == folder.root_path()) break;
    }
  }
  throw ContentError({fmt::format("{}: no content/ folder above the program", program.string())});
}

Assets::Assets() : expander(std::make_unique<Expander>()) {}
// Defined here because the header only declares Expander, and a unique_ptr needs the complete type
// to delete it.
Assets::~Assets() = default;

Assets& Assets::Current() { return PerLaunch<Assets>(); }

namespace {

/// A name given once per overlay: a later overlay replaces it, and the same overlay may not give it twice.
template <class Value>
struct Overlaid {
  Value value;
  int overlay;
  Location where;
};

// Files come in rising overlay order, so an entry either replaces one from an earlier overlay or
// clashes with one from its own. If overlay 0 and overlay 1 both give ink, the second wins; a
// further ink in overlay 1 is reported and the one already held stays. Reporting does not throw,
// so reading goes on.
template <class Value>
void Put(std::map<std::string, Overlaid<Value>, std::less<>>& map, const std::string& name, Overlaid<Value> entry,
         std::string_view kind, Loader& loader) {
  const auto found = map.find(name);
  if (found == map.end() || found->second.overlay < entry.overlay) {
    map.insert_or_assign(name, std::move(entry));
  } else {
    loader.Report(entry.where,
                  fmt::format("{} '{}' is given twice; first at {}", kind, name, found->second.where.ToString()));
  }
}

}  // namespace

// Colours, terms and templates are first gathered in local maps with their overlay numbers, and
// only the winners are copied out after the last file. Layers, asset lists and scene objects go
// straight to their stores.
void Assets::ReadSections(const Content& content, Loader& loader) {
  Localisation& localisation = Localisation::Current();
  std::map<std::string, Overlaid<Color>, std::less<>> colours;
  std::map<std::string, Overlaid<Node>, std::less<>> terms;
  std::map<std::string, Overlaid<Node>, std::less<>> templates;
  std::vector<std::string> languages;

  for (const Content::File& file : content.Files()) {
    if (file.root.IsNull()) continue;
    if (!file.root.IsMap()) {
      loader.Report(file.root.Where(), "a content file is a map of sections");
      continue;
    }
    // Looked up before the sections are walked, because objects may stand above scene in the file.
    const Node* scene = file.root.Find("scene");
    for (const auto& [key, value] : file.root.Entries()) {
      const std::string& section = key.Text();
      // Each section has its own Try, so a fault ends the reading of that section and the others
      // are still read.
      loader.Try([&] {
        if (section == "palette") {
          for (const auto& [name, hex] : value.Entries()) {
            const auto colour = Color::FromHex(hex.Text());
            if (!colour)
              hex.Fail(fmt::format("colour '{}' is '{}', not #rrggbb or #rrggbbaa", name.Text(), hex.Text()));
            Put(colours, name.Text(), {*colour, file.overlay, name.Where()}, "colour", loader);
          }
        } else if (section == "layers") {
          for (const Node& name : value.Items()) {
            // A layer's position in this list is its number, so a repeated name keeps its first
            // place. Default is already there as number 0.
            if (std::ranges::find(layers, name.Text()) != layers.end()) continue;
            // LayerMask has 32 bits, one for each layer. Default takes one of them, which leaves
            // 31 for content to name.
            if (layers.size() == 32) name.Fail("there can be no more than 32 layers");
            layers.push_back(name.Text());
          }
        } else if (section == "languages") {
          for (const Node& name : value.Items()) {
            if (std::ranges::find(languages, name.Text()) == languages.end()) languages.push_back(name.Text());
          }
        } else if (section == "terms") {
          for (const auto& [name, texts] : value.Entries()) {
            Put(terms, name.Text(), {texts, file.overlay, name.Where()}, "term", loader);
          }
        } else if (section == "templates") {
          for (const Node& entry : value.Items()) {
            const Node* name = entry.Find("name");
            if (!name) entry.Fail("a template needs a name");
            Put(templates, name->Text(), {entry, file.overlay, name->Where()}, "template", loader);
          }
        } else if (section == "assets") {
          (void)value.Items();
          // Only stored for now, as an entry may use a template from a file not yet read.
          // MakeAssets expands the lists once all sections are in.
          expander->assetLists.emplace_back(value, file.overlay);
        } else if (section == "objects") {
          // Without a scene section the file's own name serves, so levels/harbour.yaml adds to the
          // scene harbour.
          const std::string sceneName = scene ? scene->Text() : fs::path(*file.root.Where().file).stem().string();
          auto& objects = scenes[sceneName];
          // Objects accumulate: several files, also from different overlays, can add to one scene,
          // and none replaces another's.
          objects.insert(objects.end(), value.Items().begin(), value.Items().end());
        } else if (section == "scene") {
          (void)value.Text();
        } else {
          key.Fail(
              fmt::format("unknown section '{}'; sections are palette, layers, languages, terms, assets, "
                          "templates, scene, objects",
                          section));
        }
      });
    }
  }

  for (auto& [name, colour] : colours) palette.insert_or_assign(name, colour.value);
  for (auto& [name, entry] : templates) expander->templates.insert_or_assign(name, entry.value);

  // Without any languages section the list already in place stays. It must be settled before the
  // terms, whose texts are matched to it by position.
  if (!languages.empty()) localisation.languages = languages;
  localisation.current = 0;
  localisation.terms.clear();
  localisation.locations.clear();
  for (const auto& [name, entry] : terms) {
    loader.Try([&] {
      const Node& texts = entry.value;
      std::vector<std::string> translations;
      // A single scalar stands for a list of one text, which is enough where there is one
      // language.
      for (const Node& text : texts.IsScalar() ? std::vector{texts} : texts.Items())
        translations.push_back(text.Text());
      // The number of texts found is also the index of the first language without one: with
      // languages en and de and a single text, index 1 names de. A term that fails here or below
      // is not stored.
      if (translations.size() < localisation.languages.size()) {
        texts.Fail(fmt::format("term '{}' has no text in {}", name, localisation.languages[translations.size()]));
      }
      if (translations.size() > localisation.languages.size()) {
        texts.Fail(fmt::format("term '{}' has more texts than there are languages ({})", name,
                               fmt::join(localisation.languages, ", ")));
      }
      localisation.terms.insert_or_assign(name, std::move(translations));
      localisation.locations.insert_or_assign(name, entry.where);
    });
  }
}

// Works in passes over all assets: collect the descriptions, apply the extensions, create the
// objects, fill their fields, then call OnLoaded. The order lets assets refer to one another
// regardless of file order, even in a circle.
void Assets::MakeAssets(const Content&, Loader& loader) {
  struct Made {
    Node description;
    int overlay;
    // Stays null when creation fails; the later passes skip such an entry, its fault being
    // recorded already.
    Asset* asset = nullptr;
    const TypeInfo* type = nullptr;
  };
  std::vector<Made> made;
  std::vector<Node> extensions;
  for (const auto& [list, overlay] : expander->assetLists) {
    for (const Node& entry : list.Items()) {
      // Extensions wait until every description is known, so they may stand before the asset they
      // change or in another file.
      if (entry.Find("extend")) {
        extensions.push_back(entry);
        continue;
      }
      loader.Try([&] {
        for (Node& description : expander->ExpandAsset(entry)) {
          const std::string& typeName = description["type"].Text();
          const std::string& name = description["name"].Text();
          // Type and name together identify an asset, so two of different types may share a name.
          const auto same = std::ranges::find_if(made, [&](const Made& other) {
            return other.description["type"].Text() == typeName && other.description["name"].Text() == name;
          });
          if (same == made.end()) {
            // A new asset goes to the end, whereas an override from a later overlay takes over the
            // old slot. Load order thus follows the first mention.
            made.push_back({std::move(description), overlay});
          } else if (same->overlay < overlay) {
            *same = {std::move(description), overlay};
          } else {
            description.Fail(fmt::format("{} '{}' is given twice; first at {}", typeName, name,
                                         same->description.Where().ToString()));
          }
        }
      });
    }
  }

  for (const Node& extension : extensions) {
    loader.Try([&] {
      const Node& target = extension["extend"];
      const std::string& text = target.Text();
      // Lamp:Red means the Red of type Lamp, while plain Red matches any type and has to be
      // unique.
      const size_t colon = text.find(':');
      const std::string_view typeName = colon == std::string::npos ? "" : std::string_view(text).substr(0, colon);
      const std::string_view name =
          colon == std::string::npos ? std::string_view(text) : std::string_view(text).substr(colon + 1);
      // Pointers into made are good here because the list no longer grows.
      std::vector<Made*> found;
      for (Made& each : made) {
        if (each.description["name"].Text() == name &&
            (typeName.empty() || each.description["type"].Text() == typeName)) {
          found.push_back(&each);
        }
      }
      if (found.empty()) target.Fail(fmt::format("no asset '{}' to extend", text));
      if (found.size() > 1) target.Fail(fmt::format("'{}' names several assets; write Type:{}", name, name));
      // The merged description replaces the old one, so a further extension of the same asset
      // builds on this result.
      found.front()->description = Expander::Merge(found.front()->description, extension, {"extend"}, true);
    });
  }

  for (Made& each : made) {
    loader.Try([&] {
      const Node& typeNode = each.description["type"];
      const TypeList::Entry* entry = types->Find(typeNode.Text());
      if (!entry) typeNode.Fail(fmt::format("unknown type '{}'", typeNode.Text()));
      std::unique_ptr<Object> object = entry->create();
      auto* asset = dynamic_cast<Asset*>(object.get());
      if (!asset) typeNode.Fail(fmt::format("{} is not an asset", typeNode.Text()));
      // Ownership passes on only after the check above; if the object is no asset, the first
      // unique_ptr still holds it and frees it.
      each.asset =
          &Keep(std::unique_ptr<Asset>(dynamic_cast<Asset*>(object.release())), each.description["name"].Text());
      each.type = entry->type;
    });
  }
  // Templates are kept as assets too and so can be found by name. They are not in made, so the
  // passes below, including OnLoaded, leave them out.
  for (const auto& [name, description] : expander->templates) {
    auto owned = std::make_unique<Template>();
    owned->location = description.Where();
    Keep(std::move(owned), name);
  }

  for (Made& each : made) {
    if (!each.asset) continue;
    std::vector<Node::Entry> fields;
    for (const auto& entry : each.description.Entries()) {
      // These two say what to create and are not fields of the class, so they are removed before
      // the field table sees the description.
      if (entry.first.Text() != "type" && entry.first.Text() != "name") fields.push_back(entry);
    }
    loader.object = nullptr;
    loader.ReadFields(*each.type, dynamic_cast<void*>(each.asset),
                      Node::Map(std::move(fields), each.description.Where()));
  }
  // A pass of its own, so that OnLoaded finds the fields of the other assets read as well, not
  // just its own.
  for (Made& each : made) {
    if (!each.asset) continue;
    Checks checks(loader, each.type->name, each.description);
    loader.Try([&] { each.asset->OnLoaded(checks); });
  }

  // Expanding now finds the faults of templates and scenes that need no build: unknown templates and parameters,
  // templates that contain themselves, and overrides of children that are not there.
  for (const auto& [name, objects] : scenes) {
    // All of a scene's files at once, for an extension may reach an object of another file.
    loader.Try([&] { (void)expander->ExpandRoots(objects); });
  }
  for (const auto& [name, description] : expander->templates) loader.Try([&] { expander->Check(name); });
}

void Assets::Load(const Content& content, const TypeList& typeList) {
  // Must come first, as MakeAssets looks up type names through it. Only the pointer is kept.
  types = &typeList;
  const ReadingScope scope(*this);
  Loader loader(*this);
  ReadSections(content, loader);
  MakeAssets(content, loader);
  uniqueKeys.merge(loader.uniqueKeys);
  // Thrown last, so the faults of both steps arrive together. The stores are already filled by
  // then and are not rolled back.
  loader.ThrowFaults();
}

void Assets::Enable() {
  // Goes in load order, with the templates after the assets made from content because MakeAssets
  // keeps them last.
  for (const auto& asset : assets) Guarded([&] { asset->OnEnable(); });
}

Asset& Assets::Keep(std::unique_ptr<Asset> asset, const std::string& name) {
  asset->SetName(name);
  // Taken before the move below empties the pointer. The asset itself stays where it is when the
  // vector grows, so the plain pointers in byName remain good.
  Asset& kept = *asset;
  byName[name].push_back(&kept);
  assets.push_back(std::move(asset));
  return kept;
}

// An unknown name gives an empty span. The span looks into the stored list, so it should not be
// held across a Keep, which may move that list.
std::span<Asset* const> Assets::Named(std::string_view name) const {
  const auto found = byName.find(name);
  return found == byName.end() ? std::span<Asset* const>() : std::span<Asset* const>(found->second);
}

std::optional<Color> Assets::FindColor(std::string_view text) const {
  std::optional<float> opacity;
  // The part after the last slash is an opacity from 0 to 1; anything else there makes the whole
  // text invalid rather than being ignored.
  if (const size_t slash = text.rfind('/'); slash != std::string_view::npos) {
    opacity = ParseNumber<float>(text.substr(slash + 1));
    if (!opacity || *opacity < 0 || *opacity > 1) return std::nullopt;
    text = text.substr(0, slash);
  }
  std::optional<Color> colour;
  if (text.starts_with('#')) {
    colour = Color::FromHex(text);
  } else if (const auto found = palette.find(text); found != palette.end()) {
    colour = found->second;
  }
  // Opacity scales the colour's own alpha and does not replace it: if ink has alpha 0.8, ink/0.5
  // gives 0.4.
  if (colour && opacity) colour->a *= *opacity;
  return colour;
}

// Expands anew on each call and leaves the stored description as it was, so a scene can be built
// repeatedly.
std::vector<Node> Assets::ExpandScene(std::string_view name) const {
  const auto found = scenes.find(name);
  if (found == scenes.end()) throw ContentError({fmt::format("content: no scene '{}'", name)});
  return expander->ExpandRoots(found->second);
}

std::vector<Node> Assets::ExpandObjects(const Node& objects) const { return expander->ExpandRoots(objects.Items()); }

}  // namespace engine
