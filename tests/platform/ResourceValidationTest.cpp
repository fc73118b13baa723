/*
 * Checks how JSON content is loaded into reflected C++ types, and what is reported when it is
 * wrong. Records go through LoadAsset into a plain struct, and templates go through Instantiate
 * into game objects with components. Both walk the target's Reflect method and collect their
 * complaints in an AssetErrors. A parameterised test feeds in one broken case after another and
 * demands a message that names the file, the field and the problem. A final test loads good
 * content with inheritance and references, and expects no errors at all.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/tween/Ease.h"
#include "TempDir.h"
#include "TestEngine.h"

using namespace ink;

namespace {
// Carries one field of each kind the template cases need: an enum, a vector, a colour, numbers, a
// string, and references to a node and to a component on another node.
struct Mover : Component {
  float speed = 0;
  int hits = 0;
  std::string label;
  Transform* body = nullptr;
  Mover* partner = nullptr;
  Vector2 offset;
  Color tint;
  Ease ease = Ease::Linear;
  void Reflect(FieldVisitor& v) override {
    v("ease", ease);
    v("offset", offset);
    v("tint", tint);
    v("speed", speed);
    v("hits", hits);
    v("label", label);
    // A reference is written in JSON as a node path below the template's root. For a Transform
    // pointer the node itself is enough; for a component pointer the node must also carry that
    // component, or loading reports an error.
    v.Ref("body", body);
    v.Ref("partner", partner);
  }
};
REGISTER_COMPONENT(Mover);

// Neither this nor Stats is a Component; the loader only needs a Reflect method with this shape.
// Nested inside Stats, its fields are reported with a dotted path such as "limits.hi".
struct Limits {
  int lo = 0, hi = 0;
  void Reflect(FieldVisitor& v) {
    v("lo", lo);
    v("hi", hi);
  }
};

struct Stats {
  int hp = 0;
  float ki = 0;
  std::vector<int> levels;
  Limits limits;
  std::string note;
  void Reflect(FieldVisitor& v) {
    v("hp", hp);
    v("ki", ki);
    v("levels", levels);
    v("limits", limits);
    // The only field a record may leave out. The others are required, which is why the broken
    // records below can omit "note" and still produce only the error they are meant to show.
    v("note", note, FieldOpt::Optional);
  }
};

// One row of the table below. The keys of files are content paths without ".json", which the test
// appends when writing them.
struct BadContent {
  const char* name;
  std::map<std::string, std::string> files;
  // Picks the entry point: true builds objects with Instantiate, false fills a Stats with
  // LoadAsset.
  bool isTemplate;
  const char* path;
  // Not always the same as path: when A extends B and B extends A, loading A must blame B, whose
  // "extends" closes the loop.
  const char* fileNamed;  // the file the message must name
  const char* field;      // the field it must name ("" when the whole file is wrong)
  const char* problem;
};

// Serves as the base record in the inheritance test. It has to hold the required fields that the
// derived record leaves out.
const std::string kGoodStats = R"({"hp": 10, "ki": 5.5, "levels": [1, 2], "limits": {"lo": 1, "hi": 9}})";
}  // namespace

class BrokenContent : public ::testing::TestWithParam<BadContent> {};

TEST_P(BrokenContent, IsReportedWithFileAndField) {
  const BadContent& c = GetParam();
  test::TempDir dir;
  // The files are written before the Engine is created, so the content is complete when it starts.
  for (auto& [rel, text] : c.files) dir.Write(rel + ".json", text);
  EngineConfig cfg = test::TestConfig();
  cfg.contentDir = dir.path();
  Engine e(cfg);
  AssetErrors errors;
  if (c.isTemplate) {
    EXPECT_EQ(Resources().Instantiate(e, c.path, nullptr, errors), nullptr);
    // A template can fail after some of its objects have been made, for example at a reference
    // that does not resolve. The scene must be empty afterwards, so a failed Instantiate has to
    // undo its work.
    EXPECT_TRUE(e.activeScene()->objects().empty()) << "a broken template left objects behind";
  } else {
    Stats s;
    EXPECT_FALSE(Resources().LoadAsset(c.path, s, errors));
  }
  ASSERT_FALSE(errors.empty());
  // Messages must contain the path on disk with its extension, not just the content path.
  const std::string file = dir / (std::string(c.fileNamed) + ".json");
  // One message must contain all three texts. A file named in one message and the field in another
  // would not count, as the reader could not connect them.
  bool found = false;
  for (auto& m : errors.messages)
    if (m.find(file) != std::string::npos && m.find(c.field) != std::string::npos &&
        m.find(c.problem) != std::string::npos)
      found = true;
  EXPECT_TRUE(found) << "wanted file " << file << ", field \"" << c.field << "\", problem \"" << c.problem
                     << "\"; got:\n"
                     << errors.Join();
}

// Each row holds a single fault, so a missing message points to one check. Some rows fix which
// file gets the blame: a base that is missing or not valid JSON is reported against the record
// that extends it, at "extends", while a missing nested template is reported under its own path.
// List elements and components are named by index, as in "levels[1]". The lambda at the end turns
// name into the test's name, so a new row needs a unique name made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContent,
    ::testing::Values(
        BadContent{"MissingFile", {}, false, "DataTable/Nope", "DataTable/Nope", "", "not found"},
        BadContent{"InvalidJson", {{"DataTable/Bad", "{\"hp\": 3,,}"}}, false, "DataTable/Bad", "DataTable/Bad", "",
                   "not valid JSON"},
        BadContent{"MissingRequiredField",
                   {{"CharacterInfo/A", R"({"hp": 10, "levels": [], "limits": {"lo": 1, "hi": 2}})"}}, false,
                   "CharacterInfo/A", "CharacterInfo/A", "ki", "missing field"},
        BadContent{"MissingNestedField",
                   {{"CharacterInfo/A", R"({"hp": 10, "ki": 1, "levels": [], "limits": {"lo": 1}})"}}, false,
                   "CharacterInfo/A", "CharacterInfo/A", "limits.hi", "missing field"},
        BadContent{"MistypedField", {{"CharacterInfo/A", R"({"hp": "lots", "ki": 1, "levels": [], "limits": {"lo": 1, "hi": 2}})"}},
                   false, "CharacterInfo/A", "CharacterInfo/A", "hp", "expected an integer, got string"},
        BadContent{"MistypedListElement",
                   {{"CharacterInfo/A", R"({"hp": 1, "ki": 1, "levels": [1, true], "limits": {"lo": 1, "hi": 2}})"}},
                   false, "CharacterInfo/A", "CharacterInfo/A", "levels[1]", "expected an integer"},
        BadContent{"UnknownRecordField",
                   {{"CharacterInfo/A", R"({"hp": 1, "ki": 1, "levels": [], "limits": {"lo": 1, "hi": 2}, "hq": 3})"}},
                   false, "CharacterInfo/A", "CharacterInfo/A", "hq", "unknown field"},
        BadContent{"ExtendsCycle",
                   {{"CharacterInfo/A", R"({"extends": "CharacterInfo/B", "hp": 1})"},
                    {"CharacterInfo/B", R"({"extends": "CharacterInfo/A", "ki": 2})"}},
                   false, "CharacterInfo/A", "CharacterInfo/B", "extends", "cycle"},
        BadContent{"ExtendsBaseInvalidJson",
                   {{"CharacterInfo/A", R"({"extends": "CharacterInfo/Base", "hp": 1})"},
                    {"CharacterInfo/Base", R"({"hp": 1, "ki": })"}},
                   false, "CharacterInfo/A", "CharacterInfo/A", "extends", "is not valid JSON"},
        BadContent{"ExtendsMissingBase", {{"CharacterInfo/A", R"({"extends": "CharacterInfo/Gone", "hp": 1})"}}, false,
                   "CharacterInfo/A", "CharacterInfo/A", "extends", "not found"},
        BadContent{"UnknownComponent", {{"Characters/P", R"({"name": "P", "components": [{"type": "Hovercraft"}]})"}},
                   true, "Characters/P", "Characters/P", "components[0].type", "unknown component \"Hovercraft\""},
        BadContent{"UnknownComponentField",
                   {{"Characters/P", R"({"name": "P", "components": [{"type": "Mover", "sped": 3}]})"}}, true,
                   "Characters/P", "Characters/P", "(Mover).sped", "unknown field"},
        BadContent{"MistypedComponentField",
                   {{"Characters/P", R"({"name": "P", "components": [{"type": "Mover", "speed": "fast"}]})"}}, true,
                   "Characters/P", "Characters/P", "(Mover).speed", "expected a number, got string"},
        BadContent{"MistypedVectorMember",
                   {{"Characters/P", R"({"name": "P", "components": [{"type": "Mover", "offset": {"x": 1, "y": "up"}}]})"}},
                   true, "Characters/P", "Characters/P", "(Mover).offset.y", "expected a number, got string"},
        BadContent{"MistypedColourChannel",
                   {{"Characters/P", R"({"name": "P", "components": [{"type": "Mover", "tint": [1, "red", 0]}]})"}},
                   true, "Characters/P", "Characters/P", "(Mover).tint", "expected a colour"},
        BadContent{"UnknownEnumName",
                   {{"Characters/P", R"({"name": "P", "components": [{"type": "Mover", "ease": "Sideways"}]})"}}, true,
                   "Characters/P", "Characters/P", "(Mover).ease", "unknown value \"Sideways\""},
        BadContent{"EnumNumberOutOfRange",
                   {{"Characters/P", R"({"name": "P", "components": [{"type": "Mover", "ease": 99}]})"}}, true,
                   "Characters/P", "Characters/P", "(Mover).ease", "unknown value 99"},
        BadContent{"MissingNodeReference",
                   {{"Characters/P",
                     R"({"name": "P", "children": [{"name": "BODY"}],
                         "components": [{"type": "Mover", "body": "BODY/SPRITE"}]})"}},
                   true, "Characters/P", "Characters/P", "(Mover).body", "node \"BODY/SPRITE\" not found"},
        BadContent{"ReferenceLacksComponent",
                   {{"Characters/P",
                     R"({"name": "P", "children": [{"name": "BODY"}],
                         "components": [{"type": "Mover", "partner": "BODY"}]})"}},
                   true, "Characters/P", "Characters/P", "(Mover).partner", "lacks the referenced component"},
        BadContent{"NestedTemplateMissing",
                   {{"Characters/P", R"({"name": "P", "children": [{"template": "Characters/Gone"}]})"}}, true,
                   "Characters/P", "Characters/Gone", "", "not found"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Resources, ExtendsMergesDeeplyAndReferencesResolve) {
  test::TempDir dir;
  dir.Write("CharacterInfo/Base.json", kGoodStats);
  dir.Write("CharacterInfo/Strong.json",
            R"({"extends": "CharacterInfo/Base", "hp": 40, "limits": {"hi": 99}, "note": "strong"})");
  dir.Write("Characters/P.json", R"({
    "name": "P",
    "children": [{"name": "BODY", "children": [{"name": "SPRITE", "position": [0, 1]}]},
                 {"name": "BUDDY", "components": [{"type": "Mover", "label": "buddy"}]}],
    "components": [{"type": "Mover", "speed": 2.5, "hits": 3, "body": "BODY/SPRITE", "partner": "BUDDY",
                    "ease": "OutBack", "offset": {"x": 1, "y": 2}, "tint": "#FF000080"}]})");
  EngineConfig cfg = test::TestConfig();
  cfg.contentDir = dir.path();
  Engine e(cfg);

  AssetErrors errors;
  Stats s;
  // LoadAsset is given only the derived record and follows "extends" itself. The base limits {lo
  // 1, hi 9} combined with {hi 99} give {1, 99}; if the nested object were replaced whole, lo
  // would be missing and the load would fail.
  ASSERT_TRUE(Resources().LoadAsset("CharacterInfo/Strong", s, errors)) << errors.Join();
  EXPECT_EQ(s.hp, 40);
  // 5.5 has an exact float representation, so comparing for equality is sound here.
  EXPECT_EQ(s.ki, 5.5f);                            // from the base
  EXPECT_EQ(s.levels, (std::vector<int>{1, 2}));    // from the base
  EXPECT_EQ(s.limits.lo, 1);                        // nested objects merge key by key
  EXPECT_EQ(s.limits.hi, 99);
  EXPECT_EQ(s.note, "strong");

  // Uses the same errors object as the load above, so the final check that it is empty covers both
  // calls.
  GameObject* p = Resources().Instantiate(e, "Characters/P", nullptr, errors);
  ASSERT_NE(p, nullptr) << errors.Join();
  auto* m = p->GetComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->speed, 2.5f);
  EXPECT_EQ(m->hits, 3);
  EXPECT_EQ(m->ease, Ease::OutBack);
  EXPECT_EQ(m->offset, (Vector2{1, 2}));
  // The string "#FF000080" in the template must give the same colour as this eight-digit number.
  EXPECT_EQ(m->tint, Color::FromHex(0xFF000080, true));
  EXPECT_EQ(m->body, p->transform()->Find("BODY/SPRITE"));
  ASSERT_NE(m->partner, nullptr);
  // The label shows that the reference went to the Mover on BUDDY and not to the one on the root,
  // whose label is empty.
  EXPECT_EQ(m->partner->label, "buddy");
  EXPECT_TRUE(errors.empty());
}
