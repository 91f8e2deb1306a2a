@name Unlit/Transparent
@queue 3000
@default _MainTex white
@default _Color 1 1 1 1
@instance vec4 _Color

@pass
@blend alpha
@depth-write off
@fragment
uniform sampler2D _MainTex;
in vec2 uv;
void main() { fragmentColor = texture(_MainTex, uv) * _Color; }
