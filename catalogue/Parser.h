// Parser: the app's static reader of its XML data. This header declares the catalogue (the
// category map read from "XML/Shop") and the small element builders the design file uses;
// the saved-design index and the design file operations are added in their own files.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/Records.h"
#include "catalogue/SaveItem.h"
#include "platform/storage/FileWriter.h"
#include "platform/xml/Xml.h"

// One category of the catalogue: its records in document order, of one record kind.
using ColorList = std::vector<std::shared_ptr<ColorID>>;
using PaternList = std::vector<std::shared_ptr<PaternItem>>;
using StickerList = std::vector<std::shared_ptr<StickerItem>>;
using EmoticonList = std::vector<std::shared_ptr<EmoticonItem>>;
using CategoryList = std::variant<ColorList, PaternList, StickerList, EmoticonList>;
using CategoryPtr = std::shared_ptr<const CategoryList>;

class Parser {
 public:
  // ---- catalogue ----
  // Rebuilds the catalogue from the resource "XML/Shop". A malformed entry stops the read with
  // a logged error; the categories completed before it stay. Returns the first brush colour,
  // which the app makes the brush colour (null when no brush colours were read). A missing or
  // unparsable file is logged and leaves the catalogue as it was.
  static std::shared_ptr<ColorID> ReadXMLShopItems();
  // The category's list, or null when the catalogue has no such category. "BrushColor" and
  // "ColorAll" return the same list object.
  static CategoryPtr GetCategoryShop(std::string_view name);
  // The colour at index of a colour category, or null (absent category, index out of range, or
  // not a colour category).
  static std::shared_ptr<ColorID> GetColorAtIndex(std::string_view category, int index);
  // Drops the catalogue (as before the first read).
  static void ClearCatalogue();

  // ---- colour and face elements (channels already in 0..1) ----
  // A malformed catalogue entry (missing attribute, number that does not parse, ...).
  struct CatalogueError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // One ColorID per "COLOR" child of the category element, in document order: "type"
  // "glitter" marks glitter, channels are written 0..255 and stored divided by 255 (not
  // clamped). Throws CatalogueError for a missing attribute or a channel that does not parse.
  static ColorList GetListColorIDs(const eng::xml::Element& xmls);
  static std::shared_ptr<ColorID> GetColorID(const eng::xml::Element& element);
  // Appends to parent the element "COLOR" + suffix with "id", "red", "green", "blue", "alpha";
  // the channels are written so that they read back to exactly the same floats.
  static eng::xml::Element GetColorXElement(eng::xml::Element parent, const ColorID& color, const std::string& suffix);
  // Appends to parent the element "Emoticon" with "id" and "materialTextura".
  static eng::xml::Element GetEmoticonXElement(eng::xml::Element parent, const EmoticonItem& emoticon);

  // ---- saved-design index ("Save/XML/SavedItems.xml" under the data folder; ParserSaves.cpp) ----
  static inline int saveIndex = 2;                    // number of the design being saved
  static inline std::vector<SaveItemPtr> listSaveItem;  // newest first

  // Replaces listSaveItem by the entries of the index text, in document order. An entry without
  // a usable number (missing, not plain digits, out of range) is skipped with a logged error and
  // the rest are read; a date that does not read under the current convention keeps the entry
  // (warning). False when the text is not a well-formed document or an entry was skipped.
  static bool ReadXMLsavedDesign(const std::string& result);
  // The same from the index file, read a piece at a time when it has the shape the app writes, so
  // a long index's text is never held whole beside its entries (any other shape is read whole).
  // Nothing (logged) when the file cannot be read, else what ReadXMLsavedDesign answers. `head`
  // gets the file's first headSize bytes and `bytes` its length, for the log.
  static std::optional<bool> ReadXMLsavedDesignFile(const std::string& path, size_t maxSize, std::string& head,
                                                    size_t headSize, size_t& bytes);
  // Writes listSaveItem to the index file, whole or not at all; false (logged) on failure.
  static bool SaveXMLsavedDesign();
  // The same through the file writer: the text is made now, from the list as it is now, and
  // written after every file handed over before it. Once it is written, `written` (if any) runs
  // on the frame thread, at the start of a later frame, whatever scene is loaded by then.
  static eng::FileWriter::Ticket SaveXMLsavedDesignLater(std::function<void()> written = {});
  static std::string IndexText();
  // Takes the next design number into saveIndex and stores the one after it in "SaveIndex"
  // before anything is written, so no number is handed out twice. The number is the stored one,
  // but never below 2 nor at or below a number in the index or among the files; a stored counter
  // that is no design number counts as absent. When the highest number in use is the largest
  // there is, the lowest free one. False (logged) only when no number is free.
  static bool SetSaveIndex();
  // Puts an entry for saveIndex dated now at the front, then writes the file (its result).
  static bool AddSaveItemXML();
  // The same for design n through the file writer. The entry stays in the list even when the
  // write fails: the design's files are whole, so a later index may list it.
  static eng::FileWriter::Ticket AddSaveItemXMLLater(int n);
  // Removes this very entry, then writes the file; an entry not in the index is logged and the
  // file is left alone (false). When the file cannot be written the entry is put back where it
  // was (logged, false), so the list keeps mirroring the file.
  static bool DeleteSaveItemXML(const SaveItemPtr& tempSave);
  // The same through the file writer, with the design's files: the entry leaves the list now, and
  // one job writes the deletion's marker, then the index, then removes `files` and the marker.
  // When the marker or the index cannot be written nothing is removed: the entry is put back
  // where it was, on the frame thread a frame later, and `kept` runs after it (logged). False
  // (logged) when the entry is not listed; nothing is handed over then.
  static bool DeleteSaveItemXMLLater(const SaveItemPtr& tempSave, std::vector<std::string> files,
                                     std::function<void()> kept);
  // Removes those of the files that are there (each logged); a folder by such a name stays. Safe
  // on the file writer's thread.
  static void DeleteDesignFiles(const std::vector<std::string>& files);
  static bool IsListed(const SaveItemPtr& item);  // this very entry is in listSaveItem
  // The entries for the designs whose design file and both textures are in the data folder
  // (the bundled ones: their textures), newest (highest number) first, without dates: what the
  // gallery can still show when the index file is lost or unreadable.
  static std::vector<SaveItemPtr> FindSavedDesignFiles();
  // What the data folder holds of each design number, by the names the app gives its files.
  struct DesignFiles {
    std::vector<std::string> paths;  // its pictures and design file
    bool thumbnail = false;          // among them its thumbnail
    bool deleting = false;           // its deletion had begun (the marker is there)
  };
  static std::map<int, DesignFiles> DesignFilesOnDisk();
  // For an index read whole: settles the designs that have files but no entry. A deletion that
  // had begun is completed (the index had already dropped it), a save cut short before its entry
  // is undone (it was never reported saved), and a design saved whole whose entry was lost is
  // listed again (its thumbnail, written after the entry, tells it). A deletion begun for a design
  // still listed is abandoned. The number of designs settled.
  static int SettleLeftovers();

  // ---- design file ("Save/XML/EggSave<n>.xml": root "egg", one "Emoticon") ----
  // Writing it comes in two halves: the text for the egg's face now (nothing, logged, without an
  // egg), and the write of design n's file, which touches only the file and the log (the file
  // writer's thread may run it).
  static std::optional<std::string> DesignFileText();
  static bool WriteDesignFile(int n, const std::string& text);
  // The design file's text for a face.
  static std::string DesignText(const EmoticonItem& emoticon);
  // Sets the egg's face from a design file's text; false (logged) when the text is not a design
  // file (no "Emoticon" with an "id") or there is no egg.
  static bool ReadXMLDesign(const std::string& result);
  // The face a design file's text names, or nothing (logged). A sheet name that is not a plain
  // name (letters, digits, '_', '-') is refused: it would reach outside the sprite sheets.
  static std::optional<EmoticonItem> ParseDesignEmoticon(const std::string& result);

  // ---- invariant notation, independent of the user's locale ----
  // A decimal in "." notation (fractions and exponents allowed, surrounding white space and a
  // leading sign accepted); nothing for anything else, including infinities and NaN.
  static std::optional<double> ParseInvariantDouble(std::string_view text);
  // The shortest "." notation that reads back to exactly f.
  static std::string FormatInvariantFloat(float f);
};
