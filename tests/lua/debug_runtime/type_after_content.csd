<Project>
  <Content><ObjectData Name="Node" /></Content>
  <PropertyGroup Type="Node" Name="late" Version="1" />
</Project>
