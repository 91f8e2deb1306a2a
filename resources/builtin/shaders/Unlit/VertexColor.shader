@name Unlit/VertexColor
@queue 3000
@default _Color 1 1 1 1
@instance vec4 _Color

@pass
@blend alpha
@depth-write off
@cull off
@vertex
out vec4 color;
void main() {
    color = vertexColor * _Color;
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
in vec4 color;
void main() { fragmentColor = color; }
