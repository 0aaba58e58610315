/*
 * Turns each shape into a list of points and sends it to GL as one draw call from a temporary
 * vertex buffer. The shape functions build or pass on their points and end in the pointer form of
 * draw(), which picks the single-colour program, sets matrix and colour, uploads, draws and
 * deletes the buffer. Solid rectangles and polygons take their colour as an argument; the other
 * shapes, the solid circle included, use the one kept by the setters. draw() changes GL state
 * directly, so it finishes by invalidating the state cache.
 */
#include "engine/renderer/DrawPrimitives.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ActionCatmullRom.h"
#include "engine/core/Director.h"
#include "engine/core/PointArray.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {
namespace DrawPrimitives {

namespace {

// Colour and point size outlive the call and the frame: the last value set applies to later draws
// from whichever caller.
Color4F g_color{1, 1, 1, 1};
float g_pointSize = 1;

// n pieces need n + 1 points, so a curve holds at most 65,537 of them.
constexpr unsigned int kMostSegments = 65536;

unsigned int pieces(unsigned int segments) { return std::min(segments, kMostSegments); }

// Returns silently without a context, points or program; the program is null when the built-in one
// failed to compile or link. `points` is read only during the call.
void draw(GLenum mode, const Vec2* points, std::size_t count, const Color4F& color) {
    if (!GL::isContextCurrent() || count == 0) return;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR);
    if (!program) return;
    Director* director = Director::getInstance();
    // Points are in the caller's local space, so the model-view is multiplied in here; GLProgram
    // otherwise expects world coordinates and the projection alone. use() must come before
    // glUniform4f, which writes to whichever program is current.
    program->use(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) *
                 director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW));
    if (const Uniform* uniform = program->getUniform("u_color"))
        glUniform4f(uniform->location, color.r, color.g, color.b, color.a);
    if (mode == GL_POINTS) glPointSize(g_pointSize);
    // glBufferData copies the points, which is why callers may pass a local array or a temporary
    // vector.
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vec2)), points, GL_STREAM_DRAW);
    // With a buffer bound, the null pointer means offset 0 in that buffer, not a client address.
    glVertexAttribPointer(GL::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glEnableVertexAttribArray(GL::VERTEX_ATTRIB_POSITION);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    // No array may stay enabled on a buffer that is gone.
    glDisableVertexAttribArray(GL::VERTEX_ATTRIB_POSITION);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    // The cache may still count the position array as enabled; without this, the next
    // enableVertexAttribs would skip turning it on again.
    GL::invalidateStateCache();
}

void draw(GLenum mode, const std::vector<Vec2>& points, const Color4F& color) {
    draw(mode, points.data(), points.size(), color);
}

// Walks round the perimeter, so the same four points serve a line loop and a triangle fan: (0,0)
// and (4,2) give (0,0), (4,0), (4,2), (0,2).
std::vector<Vec2> corners(const Vec2& origin, const Vec2& destination) {
    return {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
}

// Returns n + 1 points, the last repeating the first up to rounding, which closes the outline.
// Radius 10 with 4 segments at angle 0 and scale 1 gives about (10,0), (0,10), (-10,0), (0,-10),
// (10,0). Scaling follows the rotation, so an ellipse keeps its axes along x and y whatever the
// angle.
std::vector<Vec2> circle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY) {
    std::vector<Vec2> points;
    const unsigned int n = pieces(segments);
    // Zero segments would make the step infinite and the single point NaN.
    if (n == 0) return points;
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(n);
    for (unsigned int i = 0; i <= n; ++i) {
        const float rads = static_cast<float>(i) * step + angle;
        points.emplace_back(center.x + radius * std::cos(rads) * scaleX, center.y + radius * std::sin(rads) * scaleY);
    }
    return points;
}

}  // namespace

void drawPoint(const Vec2& point) { draw(GL_POINTS, &point, 1, g_color); }

void drawPoints(const Vec2* points, unsigned int count) { draw(GL_POINTS, points, count, g_color); }

void drawLine(const Vec2& origin, const Vec2& destination) {
    const Vec2 points[2] = {origin, destination};
    draw(GL_LINES, points, 2, g_color);
}

void drawRect(const Vec2& origin, const Vec2& destination) {
    draw(GL_LINE_LOOP, corners(origin, destination), g_color);
}

void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    draw(GL_TRIANGLE_FAN, corners(origin, destination), color);
}

// GL_LINE_LOOP adds the edge from the last point to the first, so a closed polygon need not repeat
// its first point.
void drawPoly(const Vec2* points, unsigned int count, bool closed) {
    draw(closed ? GL_LINE_LOOP : GL_LINE_STRIP, points, count, g_color);
}

// The triangles all share points[0], so the fill matches the outline when the polygon is convex.
void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color) {
    draw(GL_TRIANGLE_FAN, points, count, color);
}

void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                float scaleX, float scaleY) {
    std::vector<Vec2> points = circle(center, radius, angle, segments, scaleX, scaleY);
    // The strip has just returned to its start, so one more point draws the radius at `angle`. The
    // check keeps zero segments from sending a lone centre.
    if (drawLineToCenter && !points.empty()) points.push_back(center);
    draw(GL_LINE_STRIP, points, g_color);
}

// Needs no centre vertex: an ellipse is convex, so the fan can pivot on its first rim point.
void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                     float scaleY) {
    draw(GL_TRIANGLE_FAN, circle(center, radius, angle, segments, scaleX, scaleY), g_color);
}

void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments) {
    const unsigned int n = pieces(segments);
    std::vector<Vec2> points;
    // The test of n in the condition keeps zero segments from evaluating 0/0. Including i == n
    // makes t exactly 1, so the curve ends on the destination.
    for (unsigned int i = 0; n && i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        points.emplace_back(u * u * origin.x + 2 * u * t * control.x + t * t * destination.x,
                            u * u * origin.y + 2 * u * t * control.y + t * t * destination.y);
    }
    draw(GL_LINE_STRIP, points, g_color);
}

void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                     unsigned int segments) {
    const unsigned int n = pieces(segments);
    std::vector<Vec2> points;
    for (unsigned int i = 0; n && i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        points.emplace_back(a * origin.x + b * control1.x + c * control2.x + d * destination.x,
                            a * origin.y + b * control1.y + c * control2.y + d * destination.y);
    }
    draw(GL_LINE_STRIP, points, g_color);
}

void drawCardinalSpline(PointArray* config, float tension, unsigned int segments) {
    const unsigned int n = pieces(segments);
    if (!config || config->count() == 0 || n == 0) return;
    const ssize_t last = config->count() - 1;
    // The part of t that each span between neighbouring control points takes; a single point gets
    // 1, which avoids dividing by zero.
    const float share = last > 0 ? 1.0f / static_cast<float>(last) : 1.0f;
    std::vector<Vec2> points;
    for (unsigned int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // With 5 control points share is 0.25, so t = 0.6 falls in piece 2 with local 0.4. At t =
        // 1 piece equals last and local is 0; the min keeps rounding from going past it.
        const auto piece = std::min<ssize_t>(static_cast<ssize_t>(t / share), last);
        const float local = (t - share * static_cast<float>(piece)) / share;
        // The indexes run from -1 to last + 2, so getControlPointAtIndex is also asked for points
        // beyond both ends.
        points.push_back(cardinalSplineAt(config->getControlPointAtIndex(piece - 1),
                                          config->getControlPointAtIndex(piece),
                                          config->getControlPointAtIndex(piece + 1),
                                          config->getControlPointAtIndex(piece + 2), tension, local));
    }
    draw(GL_LINE_STRIP, points, g_color);
}

void drawCatmullRom(PointArray* points, unsigned int segments) { drawCardinalSpline(points, 0.5f, segments); }

void setDrawColor4B(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    g_color = Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void setDrawColor4F(float r, float g, float b, float a) { g_color = Color4F(r, g, b, a); }

void setPointSize(float pointSize) { g_pointSize = pointSize; }

}  // namespace DrawPrimitives
}  // namespace engine
