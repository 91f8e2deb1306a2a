// The vertex stage of a pass that has none.
out vec2 uv;
void main() {
    uv = vertexUv;
    gl_Position = ClipPosition(vertexPosition);
}
