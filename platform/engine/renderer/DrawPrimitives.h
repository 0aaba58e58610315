#pragma once

#include "engine/base/Types.h"
#include "engine/math/Vec2.h"

namespace engine {

class PointArray;

// Immediate drawing in design units with the director's projection ×
// model-view: each call draws at once with the current GL context, in the
// draw colour (opaque white at first) and point size (1) set here. Curves and
// splines are evaluated into `segments` line pieces (at most 65,536: more
// would not show and could not be held). Without a context nothing is drawn.
namespace DrawPrimitives {

void drawPoint(const Vec2& point);
void drawPoints(const Vec2* points, unsigned int count);
void drawLine(const Vec2& origin, const Vec2& destination);
void drawRect(const Vec2& origin, const Vec2& destination);
void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
void drawPoly(const Vec2* points, unsigned int count, bool closed);
void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color);
// `angle` turns the first segment's start, in radians.
void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                float scaleX, float scaleY);
void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX, float scaleY);
void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments);
void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                     unsigned int segments);
// A cardinal spline through every control point; Catmull-Rom is tension 0.5.
void drawCardinalSpline(PointArray* config, float tension, unsigned int segments);
void drawCatmullRom(PointArray* points, unsigned int segments);

void setDrawColor4B(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
void setDrawColor4F(float r, float g, float b, float a);
void setPointSize(float pointSize);

}  // namespace DrawPrimitives
}  // namespace engine
