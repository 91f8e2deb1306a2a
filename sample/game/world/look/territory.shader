@name World/Territory
@queue 3000
@default _Color 1 1 1 1

// A territory's band, whose u runs from 0 on the outline to 1 where it has faded; or its fill, which has u = 0.

@pass
@blend alpha
@depth-write off
@depth-offset -1 -4

@vertex
uniform vec4 _Color;
out float fade;
flat out vec4 color;
void main() {
    fade = vertexUv.x;
    color = _Color;
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
in float fade;
flat in vec4 color;
void main() {
    float line = 1.0 - smoothstep(0.14, 0.20, fade);
    fragmentColor = vec4(color.rgb, color.a * max(line, 0.55 * (1.0 - fade)));
}
