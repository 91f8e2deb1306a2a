@name World/Territory
@queue 3000
@default _Color 1 1 1 1

// A territory's band, whose u runs from 0 on the outline to 1 where it has faded; or its fill, which has u = 0.

@pass
@blend alpha
@depth-write off
@depth-offset -1 -4

@fragment
uniform vec4 _Color;
in vec2 uv;
void main() {
    float line = 1.0 - smoothstep(0.14, 0.20, uv.x);
    fragmentColor = vec4(_Color.rgb, _Color.a * max(line, 0.55 * (1.0 - uv.x)));
}
