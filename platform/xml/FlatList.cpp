// The plain-shape list reader (one pass over the text, no tree, no copies of the values), whole
// or a piece at a time, and the attribute escaping of its writer.
#include "platform/xml/FlatList.h"

#include <string>
#include <utility>

namespace eng::xml {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

struct Cursor {
  std::string_view text;
  size_t at = 0;

  bool End() const { return at >= text.size(); }
  char Peek() const { return End() ? '\0' : text[at]; }
  bool Take(char c) {
    if (Peek() != c || End()) return false;
    ++at;
    return true;
  }
  bool Take(std::string_view s) {
    if (text.substr(at, s.size()) != s) return false;
    at += s.size();
    return true;
  }
  bool SkipSpace() {
    const size_t from = at;
    while (!End() && IsSpace(text[at])) ++at;
    return at > from;
  }
  // An ASCII name (anything wider is left to the full reader).
  std::string_view Name() {
    if (End() || !IsNameStart(text[at])) return {};
    const size_t from = at;
    while (!End() && IsNameChar(text[at])) ++at;
    return text.substr(from, at - from);
  }
  // A quoted value needing no change: no references, no '<', no white space a reader would turn
  // into plain spaces, no NUL.
  bool Value(std::string_view& value) {
    const char quote = Peek();
    if (quote != '"' && quote != '\'') return false;
    const size_t from = ++at;
    while (!End() && text[at] != quote) {
      const char c = text[at];
      if (c == '&' || c == '<' || c == '\t' || c == '\n' || c == '\r' || c == '\0') return false;
      ++at;
    }
    if (End()) return false;
    value = text.substr(from, at - from);
    ++at;
    return true;
  }
};

// Attributes up to the tag's end; `empty` tells "/>" from ">".
template <class OnAttribute>
bool Attributes(Cursor& c, bool& empty, OnAttribute&& on) {
  for (;;) {
    const bool spaced = c.SkipSpace();
    if (c.Take("/>")) {
      empty = true;
      return true;
    }
    if (c.Take('>')) {
      empty = false;
      return true;
    }
    if (!spaced) return false;
    const std::string_view name = c.Name();
    if (name.empty()) return false;
    c.SkipSpace();
    if (!c.Take('=')) return false;
    c.SkipSpace();
    std::string_view value;
    if (!c.Value(value)) return false;
    if (!on(name, value)) return false;
  }
}

// An XML declaration, when there is one, that names no encoding but UTF-8.
bool Declaration(Cursor& c) {
  if (!c.Take("<?xml")) return true;
  if (!IsSpace(c.Peek())) return false;
  const size_t end = c.text.find("?>", c.at);
  if (end == std::string_view::npos) return false;
  const std::string_view body = c.text.substr(c.at, end - c.at);
  if (const size_t e = body.find("encoding"); e != std::string_view::npos) {
    std::string_view rest = body.substr(e + 8);
    while (!rest.empty() && (IsSpace(rest.front()) || rest.front() == '=')) rest.remove_prefix(1);
    if (rest.size() < 7) return false;
    const char q = rest.front();
    std::string_view name = rest.substr(1, 5);
    if ((q != '"' && q != '\'') || rest[6] != q) return false;
    for (size_t i = 0; i < name.size(); ++i)
      if ((name[i] | 0x20) != "utf-8"[i]) return false;
  }
  c.at = end + 2;
  return true;
}

}  // namespace

const std::string_view* FlatAttributes::Find(std::string_view name) const {
  for (int i = 0; i < count; ++i)
    if (pairs[i].first == name) return &pairs[i].second;
  return nullptr;
}

bool ReadFlatList(std::string_view text, std::string_view childName, const std::function<void(const FlatAttributes&)>& each) {
  FlatListReader reader(childName, each);
  return reader.Feed(text) && reader.Finish();
}

FlatListReader::FlatListReader(std::string_view childName, std::function<void(const FlatAttributes&)> each)
    : childName_(childName), each_(std::move(each)) {}

bool FlatListReader::Feed(std::string_view piece) {
  if (!plain_) return false;
  // Read from the piece itself when nothing is pending (a whole text is never copied).
  if (!pending_.empty()) pending_.append(piece);
  const std::string_view text = pending_.empty() ? piece : std::string_view(pending_);
  // In a text of the plain shape every '<' opens a tag (values hold none), so what lies before
  // the last '<' that opens an element is whole elements; an end tag stays with its start tag.
  // A '<' at the very end may begin either, so it cannot be the cut.
  size_t cut = text.size();
  while (cut > 0) {
    const size_t lt = text.rfind('<', cut - 1);
    if (lt == std::string_view::npos) {
      cut = 0;
      break;
    }
    cut = lt;
    if (lt + 1 < text.size() && text[lt + 1] != '/') break;
  }
  if (cut > 0) plain_ = Read(text.substr(0, cut));
  if (!plain_) {
    pending_.clear();
    pending_.shrink_to_fit();
    return false;
  }
  if (text.data() == pending_.data()) pending_.erase(0, cut);
  else pending_.assign(text.substr(cut));
  return true;
}

bool FlatListReader::Finish() {
  if (plain_) plain_ = Read(pending_);
  pending_.clear();
  pending_.shrink_to_fit();
  return plain_ && stage_ == Stage::After;
}

bool FlatListReader::Read(std::string_view text) {
  Cursor c{text};
  for (;;) {
    switch (stage_) {
      case Stage::Start:
        if (c.End()) return true;
        if (!Declaration(c)) return false;
        stage_ = Stage::Root;
        break;
      case Stage::Root: {
        c.SkipSpace();
        if (c.End()) return true;
        if (!c.Take('<')) return false;
        const std::string_view root = c.Name();
        if (root.empty()) return false;
        root_ = std::string(root);
        bool empty = false;
        if (!Attributes(c, empty, [](std::string_view, std::string_view) { return true; })) return false;
        stage_ = empty ? Stage::After : Stage::Children;
        break;
      }
      case Stage::Children: {
        c.SkipSpace();
        if (c.End()) return true;
        if (c.Take("</")) {
          if (c.Name() != root_) return false;
          c.SkipSpace();
          if (!c.Take('>')) return false;
          stage_ = Stage::After;
          break;
        }
        if (!c.Take('<') || c.Name() != childName_) return false;
        FlatAttributes attributes;
        bool empty = false, full = false;
        const bool read = Attributes(c, empty, [&](std::string_view name, std::string_view value) {
          if (attributes.Find(name)) return true;
          if (attributes.count == FlatAttributes::kMax) return (full = true, false);
          attributes.pairs[attributes.count++] = {name, value};
          return true;
        });
        if (!read || full) return false;
        if (!empty) {
          c.SkipSpace();
          if (!c.Take("</") || c.Name() != childName_) return false;
          c.SkipSpace();
          if (!c.Take('>')) return false;
        }
        each_(attributes);
        break;
      }
      case Stage::After:
        c.SkipSpace();
        return c.End();
    }
  }
}

void AppendEscaped(std::string& out, std::string_view value) {
  for (const char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) out += "&#" + std::to_string(static_cast<int>(c)) + ";";
        else out += c;
    }
  }
}

}  // namespace eng::xml
