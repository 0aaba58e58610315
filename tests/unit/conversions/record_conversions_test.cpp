/*
 * Checks the readers and pushers of small engine records: sizes, vectors, colours, GL attributes,
 * vertices, matrices and contact data. Most tests use check_reads, starting from a record filled
 * with 9s so that the expected text tells an untouched field from one that was reset to its
 * default. Records without a matching pair of functions, or with outputs that own memory, are
 * checked field by field. The cases also fix where readers differ: some replace missing keys with
 * defaults, others fail and keep what was read so far.
 */
#include <cstdint>
#include <string>

#include "manual/record_conversions.h"
#include "tests/unit/conversions/lua_fixture.h"

namespace {

using RecordCase = ReadCase;
using RecordTest = LuaTest;

// Values that are not tables fail every record reader and write nothing.
#define NOT_TABLES(expected) {"nil", false, expected}, {"5", false, expected}, {"'{x=1}'", false, expected}

// A missing key, a boolean, a table or a text that is no number gives 0, while '7' counts as 7.
// Fields are looked up with metamethods, so width = 4 comes from __index, unlike the elements in
// the int vector test. Unknown keys such as depth are ignored.
TEST_F(RecordTest, Size) {
    const RecordCase cases[] = {
        {"{width = 3}", true, "{height=0,width=3}"},
        {"{}", true, "{height=0,width=0}"},
        {"{width = '7', height = true}", true, "{height=0,width=7}"},
        {"{width = {1}, height = 'x'}", true, "{height=0,width=0}"},
        {"setmetatable({height = 2}, {__index = {width = 4}})", true, "{height=2,width=4}"},
        {"{width = 1.5, height = -2, depth = 9}", true, "{height=-2,width=1.5}"},
        NOT_TABLES("{height=8,width=9}"),
    };
    // Width and height start with different values, so an untouched record also shows that the two
    // are not swapped.
    check_reads(read_size, push_size, engine::Size(9, 8), cases);
}

TEST_F(RecordTest, RectAndVectors) {
    const RecordCase rects[] = {
        {"{x = 1, y = 2, width = 3, height = 4}", true, "{height=4,width=3,x=1,y=2}"},
        {"{y = 2}", true, "{height=0,width=0,x=0,y=2}"},
        NOT_TABLES("{height=9,width=9,x=9,y=9}"),
    };
    check_reads(read_rect, push_rect, engine::Rect(9, 9, 9, 9), rects);

    const RecordCase vec2s[] = {{"{x = 1, y = 2}", true, "{x=1,y=2}"}, NOT_TABLES("{x=9,y=9}")};
    check_reads(read_vec2, push_vec2, engine::Vec2(9, 9), vec2s);

    const RecordCase vec3s[] = {{"{z = 3}", true, "{x=0,y=0,z=3}"}, NOT_TABLES("{x=9,y=9,z=9}")};
    check_reads(read_vec3, push_vec3, engine::Vec3(9, 9, 9), vec3s);

    const RecordCase vec4s[] = {{"{x = 1, w = 4}", true, "{w=4,x=1,y=0,z=0}"}, NOT_TABLES("{w=9,x=9,y=9,z=9}")};
    check_reads(read_vec4, push_vec4, engine::Vec4(9, 9, 9, 9), vec4s);

    // A missing "w" reads as 0, not as the identity's 1.
    const RecordCase quaternions[] = {{"{x = 0.5}", true, "{w=0,x=0.5,y=0,z=0}"},
                                      NOT_TABLES("{w=9,x=9,y=9,z=9}")};
    check_reads(read_quaternion, push_quaternion, engine::Quaternion(9, 9, 9, 9), quaternions);
}

TEST_F(RecordTest, Colours) {
    // Components are cut to whole numbers and then keep their low 8 bits: 256 gives 0, -1 gives
    // 255 and 255.9 gives 255. Both 1e10 and NaN end as 0.
    const RecordCase color3bs[] = {
        {"{r = 256, g = -1, b = 255.9}", true, "{b=255,g=255,r=0}"},
        {"{r = 1e10, g = 0/0, b = '17'}", true, "{b=17,g=0,r=0}"},
        {"{}", true, "{b=0,g=0,r=0}"},
        NOT_TABLES("{b=9,g=9,r=9}"),
    };
    check_reads(read_color3b, push_color3b, engine::Color3B(9, 9, 9), color3bs);

    // A missing alpha means opaque here, 255, while an explicit 0 is kept. The float colour below
    // differs: its missing alpha is 0.
    const RecordCase color4bs[] = {
        {"{r = 1, g = 2, b = 3}", true, "{a=255,b=3,g=2,r=1}"},
        {"{a = 0}", true, "{a=0,b=0,g=0,r=0}"},
        {"{a = 511}", true, "{a=255,b=0,g=0,r=0}"},
        NOT_TABLES("{a=9,b=9,g=9,r=9}"),
    };
    check_reads(read_color4b, push_color4b, engine::Color4B(9, 9, 9, 9), color4bs);

    const RecordCase color4fs[] = {
        {"{r = 1, g = 2, b = 3}", true, "{a=0,b=3,g=2,r=1}"},
        {"{r = 0.25, a = 0.5}", true, "{a=0.5,b=0,g=0,r=0.25}"},
        NOT_TABLES("{a=9,b=9,g=9,r=9}"),
    };
    check_reads(read_color4f, push_color4f, engine::Color4F(9, 9, 9, 9), color4fs);
}

TEST_F(RecordTest, BlendFunc) {
    // The fields are unsigned 32-bit values, so -1 wraps to 4294967295 and 4294967296 wraps to 0.
    const RecordCase cases[] = {
        {"{src = 770, dst = 771}", true, "{dst=771,src=770}"},
        {"{src = -1, dst = 1.9}", true, "{dst=1,src=4294967295}"},
        {"{src = 4294967296}", true, "{dst=0,src=0}"},
        NOT_TABLES("{dst=9,src=9}"),
    };
    check_reads(read_blend_func, push_blend_func, engine::BlendFunc{9, 9}, cases);
}

TEST_F(RecordTest, PhysicsMaterialAndTexParams) {
    // 0.5 is exact as a float, so it prints unchanged with %.14g; a value such as 0.1 would show
    // the float's rounding error.
    const RecordCase materials[] = {
        {"{density = 1, friction = 0.5}", true, "{density=1,friction=0.5,restitution=0}"},
        NOT_TABLES("{density=9,friction=9,restitution=9}"),
    };
    check_reads(read_physics_material, push_physics_material, engine::PhysicsMaterial(9, 9, 9), materials);

    const RecordCase params[] = {
        {"{minFilter = 9729, magFilter = 9728, wrapS = 33071}", true,
         "{magFilter=9728,minFilter=9729,wrapS=33071,wrapT=0}"},
        NOT_TABLES("{magFilter=9,minFilter=9,wrapS=9,wrapT=9}"),
    };
    check_reads(read_tex_params, push_tex_params, engine::Texture2D::_TexParams{9, 9, 9, 9}, params);
}

TEST_F(RecordTest, GlAttributes) {
    // A name may be a number, which becomes its text, but a table gives ''. Numeric fields accept
    // '2' and treat true as 0.
    const RecordCase uniforms[] = {
        {"{location = 3, size = '2', type = 5126, name = 'u_color'}", true,
         "{location=3,name='u_color',size=2,type=5126}"},
        {"{location = true, name = 7}", true, "{location=0,name='7',size=0,type=0}"},
        {"{name = {}}", true, "{location=0,name='',size=0,type=0}"},
        NOT_TABLES("{location=9,name='old',size=9,type=9}"),
    };
    engine::Uniform uniform;
    uniform.location = uniform.size = 9;
    uniform.type = 9;
    uniform.name = "old";
    check_reads(read_uniform, push_uniform, uniform, uniforms);

    const RecordCase attribs[] = {
        {"{index = 1, size = 4, type = 5121, name = 'a_color'}", true, "{index=1,name='a_color',size=4,type=5121}"},
        NOT_TABLES("{index=9,name='',size=9,type=9}"),
    };
    // The name is not set here, which is why the failing cases expect '' where the uniform above
    // expects 'old'.
    engine::VertexAttrib attrib;
    attrib.index = attrib.type = 9;
    attrib.size = 9;
    check_reads(read_vertex_attrib, push_vertex_attrib, attrib, attribs);

    // Fractions are cut toward zero for negative values too: -1.5 gives -1, not -2.
    const RecordCase meshes[] = {
        {"{size = 3.7, type = 5126, vertexAttrib = -1.5, attribSizeBytes = '12'}", true,
         "{attribSizeBytes=12,size=3,type=5126,vertexAttrib=-1}"},
        {"{size = {}, type = false}", true, "{attribSizeBytes=0,size=0,type=0,vertexAttrib=0}"},
        NOT_TABLES("{attribSizeBytes=9,size=9,type=9,vertexAttrib=9}"),
    };
    check_reads(read_mesh_vertex_attrib, push_mesh_vertex_attrib, engine::MeshVertexAttrib{9, 9, 9, 9}, meshes);
}

TEST_F(RecordTest, VertexNeedsEveryPartAsATable) {
    struct Case {
        const char* source;
        bool ok;
        float x;    // vertices.x
        uint8_t a;  // colors.a
        float u;    // texCoords.u
    };
    // The parts are read in the order vertices, colors, texCoords, and the read stops at the first
    // one that is no table. In the third case colors = 5 fails, so u stays 9 although texCoords is
    // valid, while x is already 1. The alpha 255 is the default for a colour without a.
    const Case cases[] = {
        {"{vertices = {x = 1}, colors = {r = 2}, texCoords = {u = 0.5}}", true, 1, 255, 0.5f},
        {"{vertices = {x = 1}, colors = {r = 2}}", false, 1, 255, 9},
        {"{vertices = {x = 1}, colors = 5, texCoords = {u = 0.5}}", false, 1, 9, 9},
        {"{}", false, 9, 9, 9},
        {"'v'", false, 9, 9, 9},
    };
    for (const Case& c : cases) {
        lua_settop(L, 0);
        const int index = push_lua(c.source);
        // The 9s show which parts a failed read did not reach.
        engine::V3F_C4B_T2F vertex{engine::Vec3(9, 9, 9), engine::Color4B(9, 9, 9, 9), engine::Tex2F(9, 9)};
        EXPECT_EQ(read_v3f_c4b_t2f(L, index, &vertex), c.ok) << c.source;
        EXPECT_EQ(lua_gettop(L), index) << c.source;
        EXPECT_EQ(vertex.vertices.x, c.x) << c.source;
        EXPECT_EQ(vertex.colors.a, c.a) << c.source;
        EXPECT_EQ(vertex.texCoords.u, c.u) << c.source;
    }
}

TEST_F(RecordTest, PhysicsContactData) {
    engine::PhysicsContactData data;
    data.points[0] = engine::Vec2(1, 2);
    data.points[1] = engine::Vec2(3, 4);
    data.points[2] = engine::Vec2(5, 6);
    // Three points are set but two are counted, so the third must not appear in the table.
    data.count = 2;
    data.normal = engine::Vec2(0, 1);
    push_physics_contact_data(L, &data);
    EXPECT_EQ(pop_described(), "{POINT_MAX=4,normal={x=0,y=1},points={[1]={x=1,y=2},[2]={x=3,y=4}}}");
    // A count beyond the record's capacity reads no further than its points.
    data.count = 99;
    // The count has to be limited to the four slots of the points array, since following 99 would
    // read past its end.
    push_physics_contact_data(L, &data);
    lua_getfield(L, -1, "points");
    EXPECT_EQ(lua_objlen(L, -1), 4u);
    lua_settop(L, 0);
    push_physics_contact_data(L, nullptr);
    push_physics_contact_data(nullptr, &data);
    // Neither null data nor a null state leaves a value on the stack.
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(RecordTest, RayCastMissHasNoShape) {
    // No shape is set, and a nil value creates no key, so the description has no "shape". The end
    // point appears as "ended"; "end" is a reserved word in Lua and could not be written as a
    // plain field name.
    engine::PhysicsRayCastInfo info;
    info.start = engine::Vec2(1, 1);
    info.end = engine::Vec2(2, 2);
    info.fraction = 0.25f;
    push_physics_raycast_info(L, info);
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(pop_described(),
              "{contact={x=0,y=0},ended={x=2,y=2},fraction=0.25,normal={x=0,y=0},start={x=1,y=1}}");
}

TEST_F(RecordTest, AffineTransformRequiresEveryKey) {
    // A key must be present, but its value may be of another kind: a = false passes as 0. The keys
    // are read in order and the first missing one ends the read, so {a = 1, c = 3} stops at b and
    // leaves c at 9.
    const RecordCase cases[] = {
        {"{a = 1, b = 2, c = 3, d = 4, tx = 5, ty = 6}", true, "{a=1,b=2,c=3,d=4,tx=5,ty=6}"},
        {"{a = 1, b = 2, c = 3, d = 4, tx = 5}", false, "{a=1,b=2,c=3,d=4,tx=5,ty=9}"},
        {"{a = 1, c = 3}", false, "{a=1,b=9,c=9,d=9,tx=9,ty=9}"},
        {"{a = false, b = '2', c = 3, d = 4, tx = 5, ty = 6}", true, "{a=0,b=2,c=3,d=4,tx=5,ty=6}"},
        NOT_TABLES("{a=9,b=9,c=9,d=9,tx=9,ty=9}"),
    };
    check_reads(read_affine_transform, push_affine_transform, engine::AffineTransform{9, 9, 9, 9, 9, 9}, cases);
}

TEST_F(RecordTest, Mat4IsAnArrayOfExactlySixteen) {
    // These strings have to stay alive until check_reads returns, because the cases hold only
    // pointers to their characters.
    const std::string sixteen = "{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16}";
    const std::string pushed16 =
        "{[1]=1,[2]=2,[3]=3,[4]=4,[5]=5,[6]=6,[7]=7,[8]=8,[9]=9,[10]=10,[11]=11,[12]=12,[13]=13,[14]=14,[15]=15,"
        "[16]=16}";
    const std::string withText = "{1,2,3,4,5,6,7,'x',9,10,11,'12',13,14,15,{}}";
    const std::string pushedText =
        "{[1]=1,[2]=2,[3]=3,[4]=4,[5]=5,[6]=6,[7]=7,[8]=0,[9]=9,[10]=10,[11]=11,[12]=12,[13]=13,[14]=14,[15]=15,"
        "[16]=0}";
    engine::Mat4 sentinel;
    for (float& f : sentinel.m) f = 9;
    const std::string untouched =
        "{[1]=9,[2]=9,[3]=9,[4]=9,[5]=9,[6]=9,[7]=9,[8]=9,[9]=9,[10]=9,[11]=9,[12]=9,[13]=9,[14]=9,[15]=9,[16]=9}";
    // The length must be exactly 16, so lists of 15 and 17 fail before anything is written. Once
    // the length fits, 'x' and {} become 0 and '12' becomes 12. The text of 16 characters also has
    // length 16 in Lua, so the length alone does not prove a table.
    const RecordCase cases[] = {
        {sixteen.c_str(), true, pushed16.c_str()},
        {withText.c_str(), true, pushedText.c_str()},
        {"{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15}", false, untouched.c_str()},
        {"{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17}", false, untouched.c_str()},
        {"'0123456789abcdef'", false, untouched.c_str()},
        {"{}", false, untouched.c_str()},
        NOT_TABLES(untouched.c_str()),
    };
    check_reads(read_mat4, push_mat4, sentinel, cases);
}

// The missing v becomes 0 in the first read. The second read gets a number, fails and leaves u as
// it was.
TEST_F(RecordTest, Tex2FHasOnlyAReader) {
    const int index = push_lua("{u = 0.5}");
    engine::Tex2F t(9, 9);
    EXPECT_TRUE(read_tex2f(L, index, &t));
    EXPECT_EQ(t.u, 0.5f);
    EXPECT_EQ(t.v, 0.0f);
    lua_pushnumber(L, 1);
    EXPECT_FALSE(read_tex2f(L, lua_gettop(L), &t));
    EXPECT_EQ(t.u, 0.5f);
    EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(RecordTest, NullStateOrOutputGivesFalse) {
    const int index = push_lua("{x = 1}");
    // The state is null as well as the output, so the reader has to check it before making any Lua
    // call.
    EXPECT_FALSE(read_vec2(nullptr, 1, nullptr));
    EXPECT_FALSE(read_vec2(L, index, nullptr));
    EXPECT_FALSE(read_mat4(L, index, nullptr));
    EXPECT_FALSE(read_affine_transform(L, index, nullptr));
    push_vec2(nullptr, engine::Vec2(1, 2));
    push_mat4(nullptr, engine::Mat4());
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(RecordTest, Vec2Array) {
    struct Case {
        const char* source;
        bool ok;
        int count;  // -1: the outputs stay as they were
        const char* points;
    };
    // One bad element fails the whole read, whereas read_vec2_vector skips it. {[2] = ...} counts
    // as empty because its first slot is nil. An empty table is a success, yet neither output is
    // written.
    const Case cases[] = {
        {"{{x = 1, y = 2}, {y = 3}}", true, 2, "{[1]={x=1,y=2},[2]={x=0,y=3}}"},
        {"{}", true, -1, ""},
        {"{{x = 1}, 5}", false, -1, ""},
        {"{'a'}", false, -1, ""},
        {"{[2] = {x = 1}}", true, -1, ""},
        {"nil", false, -1, ""},
    };
    for (const Case& c : cases) {
        lua_settop(L, 0);
        lua_pushnil(L);
        const int index = push_lua(c.source);
        engine::Vec2 sentinel;
        engine::Vec2* points = &sentinel;
        int count = -1;
        EXPECT_EQ(read_vec2_array(L, index, &points, &count), c.ok) << c.source;
        EXPECT_EQ(lua_gettop(L), index) << c.source;
        EXPECT_EQ(count, c.count) << c.source;
        // With no array handed out, points still refers to the local sentinel, so the loop must go
        // on before it reaches delete[].
        if (c.count < 0) {
            EXPECT_EQ(points, &sentinel) << c.source;
            continue;
        }
        push_vec2_array(L, points, count);
        EXPECT_EQ(pop_described(), c.points) << c.source;
        // The reader allocates the array and the caller owns it, so it is freed here once its
        // points have been pushed.
        delete[] points;
    }
    EXPECT_FALSE(read_vec2_array(nullptr, 1, nullptr, nullptr));
}

TEST_F(RecordTest, Vec2ArrayPushOfNoPointsIsAnEmptyTable) {
    const engine::Vec2 points[] = {engine::Vec2(1, 2)};
    // A count of zero or less still pushes one table, as does a null pointer with a positive count
    // below, so a caller can rely on exactly one new value.
    for (int count : {0, -3}) {
        push_vec2_array(L, points, count);
        EXPECT_EQ(pop_described(), "{}");
    }
    push_vec2_array(L, nullptr, 2);
    EXPECT_EQ(pop_described(), "{}");
    EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
