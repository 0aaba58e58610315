
7

base.protobase"#
Point
x (Rx
y (Ry