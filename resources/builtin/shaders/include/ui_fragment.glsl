// Shades the quads of the UI's canvas, with the alpha multiplied in.
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 fill;
flat in vec4 line;
flat in vec4 shape;

vec4 Premultiplied(vec4 color) { return vec4(color.rgb * color.a, color.a); }

// How far inside the rounded rectangle the point is, in UI pixels.
float Depth() {
    vec2 past = abs(uv) - shape.xy + shape.z;
    return shape.z - length(max(past, 0.0)) - min(max(past.x, past.y), 0.0);
}

// The share of a pixel that a band along the edge covers. The band counts on both sides of the edge, so that the
// outlines of neighbouring boxes make one even line however thin they appear.
vec2 BandCover(vec2 depth, vec2 pixel) {
    return clamp((shape.w - depth) / pixel + 0.5, 0.0, 1.0) - clamp((-shape.w - depth) / pixel + 0.5, 0.0, 1.0);
}

vec4 Box(vec2 pixel) {
    if (shape.w < 0.0) {
        float cover = smoothstep(shape.w, -shape.w, Depth());
        return Premultiplied(fill) * cover;
    }
    float outlined;
    float cover = 1.0;
    if (shape.z > 0.0) {
        float depth = Depth();
        float size = (pixel.x + pixel.y) / 2.0;
        cover = clamp(depth / size + 0.5, 0.0, 1.0);
        outlined = shape.w > 0.0 ? clamp((shape.w - depth) / size + 0.5, 0.0, 1.0) : 0.0;
    } else {
        vec2 bands = BandCover(shape.xy - abs(uv), pixel);
        outlined = bands.x + bands.y - bands.x * bands.y;
    }
    vec4 outline = Premultiplied(line) * outlined;
    return (outline + Premultiplied(fill) * (1.0 - outline.a)) * cover;
}

void main() {
    vec2 pixel = max(fwidth(uv), 1e-6);
    if (shape.x < 0.0) {
        // A finer mipmap than the size calls for keeps small and slanted text sharp.
        fragmentColor = Premultiplied(texture(_MainTex, uv, -0.8) * fill);
    } else {
        fragmentColor = Box(pixel);
    }
}
