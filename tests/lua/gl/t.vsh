attribute vec4 a_position;
attribute vec4 a_color;
uniform float u_one;
uniform vec4 u_four;
uniform ivec2 u_pair;
uniform ivec3 u_three;
uniform mat4 u_matrix;
varying vec4 v_color;
void main() {
  v_color = a_color + vec4(u_one) + u_four + vec4(vec2(u_pair), 0.0, 0.0) + vec4(vec3(u_three), 0.0);
  gl_Position = u_matrix * a_position;
}
