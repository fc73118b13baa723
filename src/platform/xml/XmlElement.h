#pragma once
// A small XML element tree with attributes kept in the order they were added,
// and its text form. Game code builds and reads records with it; the parser
// and writer behind it are the platform's.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ink::xml {

class XmlElement {
 public:
  XmlElement() = default;
  explicit XmlElement(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Adds the attribute at the end, or replaces the value of one already there (keeping its place).
  void SetAttribute(const std::string& name, std::string value);
  std::optional<std::string> Attribute(const std::string& name) const;
  const std::vector<std::pair<std::string, std::string>>& attributes() const { return attributes_; }

  XmlElement& AddChild(XmlElement child);
  // The first child of that name, or nullptr.
  const XmlElement* Child(const std::string& name) const;
  XmlElement* Child(const std::string& name);
  const std::vector<XmlElement>& children() const { return children_; }

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::vector<XmlElement> children_;
};

// The element as XML text: one line, no declaration, attributes escaped.
std::string ToText(const XmlElement& root);
// The document element of text; nullopt (with a reason in *error) when the text is
// not well-formed XML or has no element.
std::optional<XmlElement> Parse(const std::string& text, std::string* error = nullptr);

}  // namespace ink::xml
