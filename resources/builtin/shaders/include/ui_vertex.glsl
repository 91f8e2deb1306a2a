// Unpacks the vertices of the UI's canvas, whose quads are textured or are boxes.
//   vertexUv      in the texture; for a box, in UI pixels from its centre
//   vertexColor   the fill in the low bytes, the outline in the high ones
//   vertexNormal  zero unless it is a box: then half its width and height in quarter pixels, plus 1; and the radius in
//                 the high byte over the edge in quarter pixels, plus 128: an outline's width, or minus a shadow's blur
out vec2 uv;
out vec4 fill;
flat out vec4 line;
flat out vec4 shape;

void main() {
    vec4 high = floor(vertexColor / 256.0);
    fill = (vertexColor - high * 256.0) / 255.0;
    line = high / 255.0;
    vec2 halfSize = (vertexNormal.xy - 1.0) / 4.0;
    float radius = floor(vertexNormal.z / 256.0);
    float edge = (vertexNormal.z - radius * 256.0 - 128.0) / 4.0;
    shape = vec4(halfSize, min(radius, min(halfSize.x, halfSize.y)), edge);
    uv = vertexUv;
    gl_Position = ClipPosition(vertexPosition);
}
