<Project>
  <PropertyGroup Type="Node" Name="node" Version="1" />
  <Content><ObjectData Name="Node" /></Content>
</Project>
