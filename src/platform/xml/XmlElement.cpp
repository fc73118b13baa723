/*
 * Holds an element tree by value and converts it to and from text through a temporary pugixml
 * document. Writing copies the tree into such a document and prints it; reading parses one and
 * copies its elements back out. Both copies recurse, one call per level of nesting. Only elements
 * and their attributes survive a read, since the tree has no place for text or comments.
 */
#include "platform/xml/XmlElement.h"

#include <pugixml.hpp>

#include <sstream>

namespace ink::xml {

void XmlElement::SetAttribute(const std::string& name, std::string value) {
  for (auto& [n, v] : attributes_)
    if (n == name) {
      v = std::move(value);
      return;
    }
  attributes_.emplace_back(name, std::move(value));
}

// Gives a copy; an attribute with an empty value is still found, unlike a missing one.
std::optional<std::string> XmlElement::Attribute(const std::string& name) const {
  for (const auto& [n, v] : attributes_)
    if (n == name) return v;
  return std::nullopt;
}

// The returned reference holds only until the next child is added to the same parent, because the
// vector may then move its elements.
XmlElement& XmlElement::AddChild(XmlElement child) {
  children_.push_back(std::move(child));
  return children_.back();
}

const XmlElement* XmlElement::Child(const std::string& name) const {
  for (const auto& c : children_)
    if (c.name() == name) return &c;
  return nullptr;
}

XmlElement* XmlElement::Child(const std::string& name) {
  for (auto& c : children_)
    if (c.name() == name) return &c;
  return nullptr;
}

namespace {
void Build(pugi::xml_node parent, const XmlElement& e) {
  pugi::xml_node n = parent.append_child(e.name().c_str());
  for (const auto& [name, value] : e.attributes()) n.append_attribute(name.c_str()).set_value(value.c_str());
  for (const auto& c : e.children()) Build(n, c);
}

XmlElement Convert(const pugi::xml_node& n) {
  XmlElement e(n.name());
  // When a name repeats in the text, SetAttribute leaves one entry, in the first one's place with
  // the last one's value.
  for (const pugi::xml_attribute& a : n.attributes()) e.SetAttribute(a.name(), a.value());
  for (const pugi::xml_node& c : n.children())
    if (c.type() == pugi::node_element) e.AddChild(Convert(c));
  return e;
}
}  // namespace

std::string ToText(const XmlElement& root) {
  pugi::xml_document doc;
  Build(doc, root);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

std::optional<XmlElement> Parse(const std::string& text, std::string* error) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) {
    if (error) *error = "no element";
    return std::nullopt;
  }
  return Convert(root);
}

}  // namespace ink::xml
