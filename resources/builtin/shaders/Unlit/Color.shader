@name Unlit/Color
@default _Color 1 1 1 1
@instance vec4 _Color

@pass
@fragment
void main() { fragmentColor = _Color; }
