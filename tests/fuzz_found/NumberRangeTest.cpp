// Numbers in content and records that do not fit the field they are read into
// (found by content_table_fuzzer: a huge float cast to an integer field).
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/resources/FieldVisitor.h"

using namespace ink;

namespace {
// The fields start at 7, a number none of the cases below writes, so a refused read that still
// touched a field shows up as a changed value. With optional keys, a case can name one field and
// leave the rest alone.
struct Numbers {
  int32_t i32 = 7;
  uint8_t u8 = 7;
  int64_t i64 = 7;
  uint32_t u32 = 7;
  float f = 7;
  void Reflect(FieldVisitor& v) {
    v("i32", i32, FieldOpt::Optional);
    v("u8", u8, FieldOpt::Optional);
    v("i64", i64, FieldOpt::Optional);
    v("u32", u32, FieldOpt::Optional);
    v("f", f, FieldOpt::Optional);
  }
};
}  // namespace

TEST(NumberRange, OutOfRangeValuesAreReportedAndKeepTheDefault) {
  struct Case { const char* json; bool ok; };
  // Most limits come in pairs: 2147483647 is the largest int32_t and passes, while one more is
  // refused. 2.5 is in range but not whole, so it fails too; -2147483648.0 is whole and passes.
  const Case cases[] = {
      {R"({"i32": 3.28889e+86})", false},
      {R"({"i32": -3e300})", false},
      {R"({"i32": 2147483648})", false},
      {R"({"i32": -2147483649})", false},
      {R"({"i32": 2147483647})", true},
      {R"({"i32": -2147483648.0})", true},
      {R"({"i32": 2.5})", false},
      {R"({"u8": 256})", false},
      {R"({"u8": -1})", false},
      {R"({"u8": 255})", true},
      {R"({"u32": -1.0})", false},
      {R"({"i64": 9223372036854775808})", false},
      {R"({"i64": 9.3e18})", false},
      {R"({"i64": -9223372036854775808})", true},
      {R"({"f": 1e39})", false},
      {R"({"f": 3.4e38})", true},
  };
  for (const Case& c : cases) {
    Numbers n;
    AssetErrors errors;
    bool ok = ReadRecord(Json::parse(c.json), n, errors, "t.json", false);
    EXPECT_EQ(ok, c.ok) << c.json << ": " << errors.Join();
    // Either wording will do, because a value can fail by its size or by its fraction.
    if (!c.ok) {
      const std::string m = errors.Join();
      EXPECT_TRUE(m.find("out of range") != std::string::npos || m.find("expected an integer") != std::string::npos)
          << c.json << ": " << m;
      Numbers fresh;
      EXPECT_EQ(n.i32, fresh.i32) << c.json;
      EXPECT_EQ(n.u8, fresh.u8) << c.json;
      EXPECT_EQ(n.i64, fresh.i64) << c.json;
      EXPECT_EQ(n.f, fresh.f) << c.json;
    }
  }
  Numbers n;
  AssetErrors errors;
  // A whole number in exponent form is accepted for an integer field, and 4.0e15 is below 2^53, so
  // the double holds it exactly.
  ASSERT_TRUE(ReadRecord(Json::parse(R"({"i32": -5, "u8": 200, "i64": 4.0e15, "u32": 4294967295, "f": -0.5})"), n,
                         errors, "t.json", false));
  EXPECT_EQ(n.i32, -5);
  EXPECT_EQ(n.u8, 200);
  EXPECT_EQ(n.i64, 4000000000000000);
  EXPECT_EQ(n.u32, 4294967295u);
  EXPECT_EQ(n.f, -0.5f);
}
