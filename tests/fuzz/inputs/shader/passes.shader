@name Tinted
@queue 2000
@keywords _A _B
@default _Color 1 1 1 1
@default _MainTex white
@repeat _MainTex
@instance float _Start _End
uniform vec4 _Color;
uniform float _Flags[3];
uniform mat4 _Places[2];
uniform int _Count;
uniform sampler2D _MainTex;
uniform sampler2DArray _Slices;
@pass
@blend alpha
@depth-test on
@depth-offset 1 2
@cull off
@fragment
#include "lighting.glsl"
void main() {
    fragmentColor = _Places[1] * _Color * _Flags[_Count] * _End + texture(_MainTex, vec2(0)) + texture(_Slices, vec3(0));
}
@pass shadow
@vertex
void main() { gl_Position = ClipPosition(vertexPosition); }
@fragment
void main() {}
