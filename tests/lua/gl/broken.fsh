void main() { gl_FragColor = no_such_value; }
