/*
 * Writes a nested record to JSON through its Fields templates, then reads a text with a bad nested
 * number and checks that the error names the member by its path.
 */
#include <gtest/gtest.h>

#include "engine/storage/Fields.h"

namespace {
enum class Kind { A, B };
struct Inner {
    int points = 0;
    template <class V>
    void Fields(V& v) {
        v("points", points);
    }
};
struct Outer {
    float f = 0.12f;
    Kind kind = Kind::B;
    Inner inner;
    std::vector<Inner> list{Inner{}};
    template <class V>
    void Fields(V& v) {
        v("f", f);
        v("kind", kind);
        v("inner", inner);
        v("list", list);
    }
};
}  // namespace

TEST(JsonSmoke, RecordWritesAndReads) {
    Outer o;
    EXPECT_EQ(Engine::ToJsonText(o), R"({"f":0.12,"kind":1,"inner":{"points":0},"list":[{"points":0}]})");
    // The member is an int, so 2.5 is refused; the path joins the member names with a dot.
    Engine::ReadResult r = Engine::FromJsonText(R"({"inner":{"points":2.5}})", o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "inner.points: expected an integer");
}
